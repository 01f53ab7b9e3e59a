#pragma once
// Character references in single-byte page text. One table for the whole
// process, 256 slots by character code: "quot", "amp", "lt", "gt" at their
// codes and the HTML 4 names of ISO 8859-1 ("nbsp" at 160 through "yuml" at
// 255); every other slot is empty. There is no "apos".
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace zv {

// The name in slot `code`; empty for an empty slot.
QByteArrayView EntityName(int code);
// The code of the slot holding exactly this name (case-sensitive); none when no slot does.
std::optional<unsigned char> EntityCode(QByteArrayView name);

// Appends `text` to `out` with each reference replaced:
//   &name;  the byte of the name's slot; an unknown name stays as written;
//   &#n; &#xh;  the byte with that code; a code above 255 gives the Windows-1251
//          byte of that Unicode character, or stays as written when there is none;
//          digits that cannot be read stay as written;
//   an '&' with no ';' after it, or with another '&' before the next ';', is plain text.
void AppendDecodedEntities(QByteArrayView text, QByteArray& out);

}  // namespace zv
