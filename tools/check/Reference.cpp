/*
 * Builds the Markdown reference from the program's type and command tables. A fixed table of value
 * kinds comes first, then one section per type row with its role and key table, then the engine's
 * commands and each host window's commands. What gets listed comes from TypeRows, KeysOfType,
 * EngineCommands and Hosts; the helpers here only word it.
 */
#include "Reference.h"

#include "Catalogue.h"

namespace zv::check {
namespace {

// Control breaks out of the switch to the shared text after it.
const char* roleText(const TypeRow& row) {
    switch (row.role) {
        case TypeRole::Form:
            return "Окно: ключи относятся к самому окну";
        case TypeRole::HotKeys:
            return "Горячие клавиши окна: каждый ключ раздела — «клавиша*действие»";
        case TypeRole::Nothing:
            return "Раздел для других нужд; окно его не строит";
        case TypeRole::Control:
            break;
    }
    return "Элемент окна";
}

// Shows the kind KindOfKey settles on, adding the required object type when the table's kind is
// Object, as in "object (panel)".
QString kindText(const TypeRow& row, const QString& key, const KeyInfo& info) {
    QString text = ValueKindName(KindOfKey(row, key, info));
    if (info.kind == ValueKind::Object && !info.objectType.isEmpty()) text += QStringLiteral(" (%1)").arg(info.objectType);
    return text;
}

QString keyTable(const TypeRow& row) {
    QString out = QStringLiteral("| Ключ | Значение | По умолчанию |\n|---|---|---|\n");
    for (const QString& key : KeysOfType(row)) {
        const KeyInfo* info = KeyOfType(row, key);
        // A key without KeyInfo is listed as text. A missing or empty default shows as a dash.
        out += QStringLiteral("| `%1` | %2 | %3 |\n")
                   .arg(key, info ? kindText(row, key, *info) : QStringLiteral("text"),
                        info && !info->defaultValue.isEmpty() ? QStringLiteral("`%1`").arg(info->defaultValue)
                                                              : QStringLiteral("—"));
    }
    return out;
}

QString typeSection(const TypeRow& row) {
    QString out = QStringLiteral("### `%1`\n\n%2").arg(QString(row.name), QString::fromUtf8(roleText(row)));
    if (row.role == TypeRole::Control) {
        if (row.container) out += QStringLiteral("; может быть родителем (`master`) других объектов");
        if (!FindControlClass(row.kind)) out += QStringLiteral("; в этой версии программы не поддерживается");
    }
    out += QStringLiteral(".\n\n");
    // No key table is printed for types whose keys are free, or for controls that have no control
    // class.
    if (!FreeKeys(row) && !(row.role == TypeRole::Control && !FindControlClass(row.kind))) out += keyTable(row) + u'\n';
    return out;
}

// Argument 1 is either the target object or one exact word. Any further requirement is expressed
// as a minimum count.
QString argumentText(const CommandInfo& c) {
    QStringList parts;
    if (c.hasTarget)
        parts << (c.targetType.isEmpty() ? QStringLiteral("1: имя объекта") : QStringLiteral("1: объект `%1`").arg(c.targetType));
    if (!c.argument.isEmpty()) parts << QStringLiteral("1: ровно `%1`").arg(c.argument);
    // The minimum is shown only when it asks for more than argument 1 already gives. For example,
    // hasTarget with minArguments 2 adds "не меньше 2", while hasTarget with minArguments 1 adds
    // nothing.
    if (c.minArguments > (c.hasTarget || !c.argument.isEmpty() ? 1 : 0))
        parts << QStringLiteral("не меньше %1").arg(c.minArguments);
    return parts.isEmpty() ? QStringLiteral("—") : parts.join(QStringLiteral("; "));
}

QString commandTable(const QList<CommandInfo>& commands) {
    QString out = QStringLiteral("| Команда | Аргументы |\n|---|---|\n");
    for (const CommandInfo& c : commands) out += QStringLiteral("| `%1` | %2 |\n").arg(c.name, argumentText(c));
    return out;
}

}  // namespace

QString ReferenceMarkdown() {
    QString out = QStringLiteral(
        "# Справочник по описаниям окон\n\n"
        "Создан командой `zorvan-check reference` из таблиц самой программы; не правьте его руками.\n"
        "Обновить: `cmake --build build --target reference`.\n\n"
        "## Значения ключей\n\n"
        "| Значение | Как пишется |\n|---|---|\n"
        "| text | любой текст |\n"
        "| integer | целое число, шестнадцатеричное после `$` |\n"
        "| boolean | `1`, `0`, `true` или `false`; иное — умолчание |\n"
        "| colour | `$BBGGRR`, шестнадцатеричное BBGGRR или `#RRGGBB` |\n"
        "| font | `имя*размер*цвет*стиль` (стиль из букв i, b, u) |\n"
        "| skin | `объект темы*файл темы` (у окна — `файл темы*объект темы`) |\n"
        "| anchor | `левый верхний правый нижний` через пробел, `*` — нет |\n"
        "| alignment | `left`, `right` или `center` |\n"
        "| align | `top`, `bottom`, `left`, `right`, `client`, `none`, `custom` |\n"
        "| cursor | имя курсора (`crHandPoint` ...) или его номер |\n"
        "| size | число или процент `N%` |\n"
        "| object (тип) | имя объекта этого типа, описанного раньше |\n"
        "| file | имя файла курса (в архиве или рядом с ним) |\n"
        "| action | строка действия |\n"
        "| action list | строки действий через `;` |\n"
        "| hot key list | клавиши через `;` (`Ctrl+F`, `F3` ...) |\n\n"
        "## Типы объектов\n\n"
        "Каждый раздел описания — объект; его тип задаёт ключ `type`, родителя — ключ `master`.\n\n");
    // Types appear in the order TypeRows gives them.
    for (const TypeRow* row : TypeRows()) out += typeSection(*row);
    out += QStringLiteral(
        "## Команды\n\n"
        "Действие — команды через `//`, аргументы через `*`. Сначала команды выполняет движок окна; "
        "первую незнакомую ему команду со всем, что после неё, получает окно-хозяин, а в диалоге её "
        "никто не выполняет.\n\n### Команды движка (любое окно)\n\n");
    out += commandTable(EngineCommands()) + u'\n';
    // One section per host window, naming its files and the commands that only it runs.
    for (const Host& host : Hosts()) {
        out += QStringLiteral("### Команды окна «%1» (%2)\n\n").arg(host.name, host.files.join(QStringLiteral(", ")));
        out += QStringLiteral("Окно выполняет только первую переданную ему команду.\n\n");
        out += commandTable(host.commands) + u'\n';
    }
    return out;
}

}  // namespace zv::check
