#pragma once
// An environment variable set for a scope: whatever it held before (or that it
// was not set at all) comes back when the scope ends, so one test's setting
// never leaks into the next.
#include <QByteArray>
#include <optional>

namespace zv::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    // Not set for the scope.
    explicit ScopedEnv(const char* name);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Changes the value while in scope; the one restored stays the first.
    void set(const QByteArray& value);
    void unset();

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;  // none: it was not set
};

}  // namespace zv::test
