// The sanitizer options of every program of a sanitizer build, wherever it is started (by a
// test, in tmux, by the package test, by hand): reports go to files in the build's
// sanitizer-logs directory, where no terminal can swallow them, and leaks are held to the
// suppressions file beside this one, quietly. Options set in ASAN_OPTIONS, LSAN_OPTIONS or
// UBSAN_OPTIONS still win.

extern "C" const char* __asan_default_options() {
    return "log_path=" QUORV_SANITIZER_LOGS "/asan:detect_stack_use_after_return=1";
}

extern "C" const char* __lsan_default_options() {
    return "suppressions=" QUORV_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "log_path=" QUORV_SANITIZER_LOGS "/ubsan:print_stacktrace=1";
}
