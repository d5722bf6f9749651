// A value or a plain-text reason why there is none.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace crumble {

// Built only through Ok or Fail; callers test ok() before reading the value, or take error() when
// it is false.
template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value)); }
    // An empty `why` still counts as failure, since ok() looks only at value_.
    static Result Fail(std::string why) {
        Result r;
        r.error_ = std::move(why);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Needs ok(): dereferencing an empty optional is undefined behaviour, not an exception.
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T& operator*() const { return *value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    // Leaves value_ empty, which is what marks a failure.
    Result() = default;
    explicit Result(T v) : value_(std::move(v)) {}
    std::optional<T> value_;
    std::string error_;
};

}  // namespace crumble
