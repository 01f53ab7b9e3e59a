/*
 * Saves a variable's earlier value when constructed and unsets it, then on destruction puts that
 * value back or removes the variable again.
 */
#include "support/ScopedEnv.h"

#include <QtGlobal>

namespace zv::test {

ScopedEnv::ScopedEnv(const char* name) : name_(name) {
    // An empty value still counts as set here, so it comes back as empty rather than unset.
    if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
    unset();
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value) : ScopedEnv(name) { set(value); }

ScopedEnv::~ScopedEnv() {
    if (previous_)
        qputenv(name_.constData(), *previous_);
    else
        qunsetenv(name_.constData());
}

void ScopedEnv::set(const QByteArray& value) { qputenv(name_.constData(), value); }

void ScopedEnv::unset() { qunsetenv(name_.constData()); }

}  // namespace zv::test
