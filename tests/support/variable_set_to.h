#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace support {

// An environment variable of this process set to `value` (unset for none) for as long as this
// lives, then put back as it was, unset again if it was unset.
class VariableSetTo {
  public:
    VariableSetTo(const char* name, const char* value) : name_(name) {
        if (const char* before = std::getenv(name))
            before_ = before;
        set(value);
    }
    ~VariableSetTo() { set(before_ ? before_->c_str() : nullptr); }
    VariableSetTo(const VariableSetTo&) = delete;
    VariableSetTo& operator=(const VariableSetTo&) = delete;

  private:
    void set(const char* value) const {
        value ? ::setenv(name_.c_str(), value, 1) : ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> before_;
};

} // namespace support
