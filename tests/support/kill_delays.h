#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

namespace support {

// When to kill the runs of a kill sweep: at random moments spread over the time a whole run
// takes (the median of some timed ones, since a flush now and then waits for the others) and a
// little past it, from a seed the sweep reports so that a failure can be run again.
class KillDelays {
  public:
    using Clock = std::chrono::steady_clock;

    explicit KillDelays(std::vector<Clock::duration> wholes)
        : seed_(std::random_device{}()), random_(seed_) {
        const auto middle = wholes.begin() + static_cast<std::ptrdiff_t>(wholes.size() / 2);
        std::nth_element(wholes.begin(), middle, wholes.end());
        whole_ = wholes[wholes.size() / 2];
        delay_ = std::uniform_int_distribution<Clock::rep>(0, (whole_ + whole_ / 10).count());
    }

    Clock::duration next() { return Clock::duration(delay_(random_)); }
    Clock::duration whole() const { return whole_; }
    unsigned seed() const { return seed_; }

  private:
    unsigned seed_;
    std::mt19937 random_;
    Clock::duration whole_{};
    std::uniform_int_distribution<Clock::rep> delay_;
};

} // namespace support
