// Any text as a hot key text: the action is exactly what follows the first "*",
// and a shortcut is 0 or one that reads back from a canonical text.
#include "engine/HotKey.h"
#include "platform/core/Codec.h"

#include <QKeyCombination>
#include <QKeySequence>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        zv::codec::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    zv::TSkHotKey keys;
    keys.Add(text, 7);
    if (keys.Count() != 1 || keys.PageAt(0) != 7) std::abort();
    const qsizetype star = text.indexOf(u'*');
    if (keys.ActionAt(0) != (star < 0 ? QString() : text.mid(star + 1))) std::abort();

    const zv::ShortCut shortCut = keys.ShortCutAt(0);
    if (shortCut == 0) return 0;
    const QKeyCombination combination = QKeyCombination::fromCombined(shortCut);
    const auto allowed = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (combination.keyboardModifiers() & ~allowed) std::abort();
    // The same shortcut written the canonical way must read back equal.
    QString canonical;
    if (combination.keyboardModifiers() & Qt::ShiftModifier) canonical += "Shift+";
    if (combination.keyboardModifiers() & Qt::ControlModifier) canonical += "Ctrl+";
    if (combination.keyboardModifiers() & Qt::AltModifier) canonical += "Alt+";
    const QString shortCutText = star < 0 ? text : text.left(star);
    const qsizetype plus = shortCutText.lastIndexOf(u'+', shortCutText.size() - 2);
    canonical += shortCutText.mid(plus + 1);
    if (zv::TextToShortCut(canonical) != shortCut) std::abort();
    if (zv::ShortCutFromKey(combination.key(), combination.keyboardModifiers()) != shortCut)
        std::abort();
    return 0;
}
