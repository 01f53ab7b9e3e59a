#pragma once
// An action string cut into its commands: "name*arg*arg//name*arg...". Names are
// matched lower-cased; arguments keep their case; empty arguments are dropped.
// There is no quoting: an argument can hold neither "*" nor "//".
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

struct RCommand {
    QString name;       // lower-cased
    QString text;       // everything after the first "*", as written
    QStringList arguments;
    QString rest;       // the action string after this command's "//", as written
};

class TSkCommand {
public:
    explicit TSkCommand(const QString& action);

    int Count() const { return static_cast<int>(commands_.size()); }
    const RCommand& At(int i) const { return commands_.at(static_cast<size_t>(i)); }
    // Command i rebuilt: its name, then "*" and each argument.
    QString GetCommandText(int i) const;

private:
    std::vector<RCommand> commands_;
};

}  // namespace zv
