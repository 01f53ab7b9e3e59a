#pragma once
// The search window's test of a page: does any run of text on it, with its line
// breaks dropped, its blanks collapsed and its letters lower-cased, contain the
// query? The page's bytes are read once, up to the first run that does.
#include "search/HtmlParser.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace zv {

// A run of text as the query is looked for in it: line breaks dropped, blanks
// collapsed (CollapseSpaces), letters lower-cased.
QByteArray FoldRun(QByteArrayView run);

class TextQuery {
public:
    // The query as typed: it is trimmed and lower-cased here.
    explicit TextQuery(const QString& typed);

    // Nothing to look for.
    bool isEmpty() const { return text_.isEmpty(); }
    // The query as the search uses it: trimmed and lower-cased.
    const QString& text() const { return text_; }
    // Whether the run of text, collapsed (CollapseSpaces) and lower-cased, holds the query.
    bool FoundIn(QByteArrayView run);

private:
    QString text_;
    QByteArray needle_;
    // The bytes that lower-case to the query's rarest letter: a run holding none
    // of them cannot match and is not folded.
    QByteArray keyBytes_;
    // A query with a character Windows-1251 lacks can match no page.
    bool searchable_ = false;
    std::optional<std::boyer_moore_horspool_searcher<const char*>> searcher_;
    QByteArray folded_;  // reused from run to run
};

class PageSearch {
public:
    explicit PageSearch(const QString& typedQuery);

    const TextQuery& query() const { return query_; }
    // Whether the page holds the query; the rest of the page is skipped after the first hit.
    bool PageContains(const QByteArray& pageBytes);

private:
    TLegHtmlParser parser_;
    TextQuery query_;
    bool found_ = false;
};

}  // namespace zv
