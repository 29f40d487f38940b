// A small test runner for the match engine, whose tests link no Qt.
//
// A test is a function registered with TEST(name); a check that fails prints
// where, what and the row being run, and the run ends with a non-zero status.
// Tables of cases are plain arrays looped over with ROW(name) naming each
// row in failure messages.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace check {

struct Test {
    const char* name;
    void (*run)();
};

inline std::vector<Test>& registry() {
    static std::vector<Test> tests;
    return tests;
}

inline int& failures() {
    static int count = 0;
    return count;
}

inline std::string& currentRow() {
    static std::string row;
    return row;
}

struct Register {
    Register(const char* name, void (*run)()) { registry().push_back({name, run}); }
};

inline void fail(const char* file, int line, const std::string& what) {
    ++failures();
    std::fprintf(stderr, "FAIL %s:%d %s%s%s\n", file, line, what.c_str(),
                 currentRow().empty() ? "" : "  row: ", currentRow().c_str());
}

template <typename T>
std::string show(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else {
        return std::to_string(value);
    }
}

inline int runAll() {
    for (const Test& test : registry()) {
        const int before = failures();
        currentRow().clear();
        test.run();
        std::printf("%s %s\n", failures() == before ? "PASS" : "FAIL", test.name);
    }
    std::printf("%zu tests, %d failed checks\n", registry().size(), failures());
    return failures() == 0 ? 0 : 1;
}

}  // namespace check

#define TEST(name)                                               \
    static void name();                                          \
    static const check::Register name##_registered(#name, name); \
    static void name()

// Names the table row the following checks belong to.
#define ROW(name) check::currentRow() = (name)

#define CHECK(cond)                                              \
    do {                                                         \
        if (!(cond))                                             \
            check::fail(__FILE__, __LINE__, "CHECK(" #cond ")"); \
    } while (false)

#define CHECK_EQ(actual, expected)                                                           \
    do {                                                                                     \
        const auto check_a = (actual);                                                       \
        const auto check_e = (expected);                                                     \
        if (!(check_a == check_e))                                                           \
            check::fail(__FILE__, __LINE__,                                                  \
                        std::string(#actual " is ") + check::show(check_a) + ", expected " + \
                            check::show(check_e));                                           \
    } while (false)
