// Arbitrary page bytes through the HTML text extractor with every event
// listened to, and through DecodeEntities. The first byte picks the switches:
//   bit 0  Translate;  bit 1  the bytes go to DecodeEntities instead;
//   bit 2  Content as one line instead of the bytes read as a file;
//   bit 3  StopParse at the fourth piece;  bit 4  abort at the first error;
//   bit 5  the bytes go to the search's folding instead.
// Oracles: every OnBlock piece lies inside the loaded text; errors carry a known
// code and a position inside the text; untranslated runs come trimmed; every
// attribute reads name=value; a second pass fires the same events; decoding
// never lengthens a text and leaves a text without '&' as it is; the search's
// 16-byte folding gives what the plain one-byte rule gives.
#include "search/Cp1251.h"
#include "search/HtmlParser.h"
#include "search/PageSearch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace zv;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

struct Pass {
    std::string events;
    int pieces = 0;
};

void listen(TLegHtmlParser& parser, Pass& pass, bool stopEarly, bool abortOnError) {
    const auto token = [&pass](char kind) {
        return [&pass, kind](TLegHtmlParser&, QByteArrayView text) {
            pass.events.push_back(kind);
            pass.events.append(text.data(), size_t(text.size()));
        };
    };
    parser.OnText = [&pass, &parser](TLegHtmlParser&, QByteArrayView text) {
        check(!text.isEmpty());
        if (!parser.Translate) check(uchar(text.front()) > ' ' && uchar(text.back()) > ' ');
        pass.events.push_back('T');
        pass.events.append(text.data(), size_t(text.size()));
    };
    parser.OnComment = token('C');
    parser.OnScript = token('S');
    parser.OnDTDTag = token('D');
    parser.OnTag = [&pass](TLegHtmlParser&, QByteArrayView tag, const QList<QByteArray>& attributes) {
        pass.events.push_back('<');
        pass.events.append(tag.data(), size_t(tag.size()));
        for (const QByteArray& attribute : attributes) {
            check(attribute.contains('='));
            pass.events.append(attribute.constData(), size_t(attribute.size()));
        }
    };
    parser.OnBlock = [&pass, stopEarly](TLegHtmlParser& sender, QByteArrayView block) {
        const QByteArray& text = sender.LoadedText();
        check(block.isEmpty() ||
              (block.data() >= text.constData() && block.data() + block.size() <= text.constData() + text.size()));
        if (stopEarly && ++pass.pieces == 4) sender.StopParse();
    };
    parser.OnError = [&pass, abortOnError](TLegHtmlParser& sender, int code, qsizetype at, bool& abort) {
        check(code == 1 || code == 2 || code == 4 || code == 5 || code == 6);
        check(at >= 1 && at <= sender.LoadedText().size());
        pass.events.push_back('!');
        pass.events.append(std::to_string(code) + "@" + std::to_string(at));
        abort = abortOnError;
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    if (pick & 0x20) {
        QByteArray plain;
        for (const char c : bytes) {
            if (c == '\r' || c == '\n' || (c == ' ' && plain.endsWith(' '))) continue;
            plain.append(char(cp1251::Lower(uchar(c))));
        }
        check(FoldRun(bytes) == plain);
        return 0;
    }
    if (pick & 0x02) {
        const QByteArray decoded = TLegHtmlParser::DecodeEntities(bytes);
        check(decoded.size() <= bytes.size());
        if (!bytes.contains('&')) check(decoded == bytes);
        return 0;
    }

    TLegHtmlParser parser;
    parser.Translate = pick & 0x01;
    if (pick & 0x04)
        parser.SetContent({bytes});
    else
        parser.LoadContent(bytes);
    Pass first, second;
    listen(parser, first, pick & 0x08, pick & 0x10);
    parser.Parse();
    listen(parser, second, pick & 0x08, pick & 0x10);
    parser.Parse();
    check(first.events == second.events);
    return 0;
}
