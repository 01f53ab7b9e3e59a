#include "search/PageSearch.h"

#include "platform/core/Codec.h"
#include "search/Cp1251.h"

#include <algorithm>

namespace zv {

TextQuery::TextQuery(const QString& typed) : text_(typed.trimmed().toLower()) {
    needle_ = codec::encode(text_);
    searchable_ = !text_.isEmpty() && codec::decode(needle_) == text_;
    if (searchable_) searcher_.emplace(needle_.constBegin(), needle_.constEnd());
}

bool TextQuery::FoundIn(QByteArrayView run) {
    if (!searchable_ || run.size() < needle_.size()) return false;
    // Collapsing and lower-casing in one sweep: no byte lower-cases to a blank or a line break.
    const unsigned char* lower = cp1251::LowerTable();
    folded_.resize(run.size());
    char* const begin = folded_.data();
    char* out = begin;
    char kept = 0;
    for (const char c : run) {
        if (c == '\r' || c == '\n' || (c == ' ' && kept == ' ')) continue;
        kept = char(lower[static_cast<unsigned char>(c)]);
        *out++ = kept;
    }
    return std::search(static_cast<const char*>(begin), static_cast<const char*>(out), *searcher_) != out;
}

PageSearch::PageSearch(const QString& typedQuery) : query_(typedQuery) {
    parser_.OnText = [this](TLegHtmlParser& parser, QByteArrayView text) {
        if (!query_.FoundIn(text)) return;
        found_ = true;
        parser.StopParse();
    };
}

bool PageSearch::PageContains(const QByteArray& pageBytes) {
    found_ = false;
    parser_.LoadContent(pageBytes);
    parser_.Parse();
    return found_;
}

}  // namespace zv
