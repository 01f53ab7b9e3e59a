#pragma once
// TLegHtmlParser: a small event-driven HTML tokenizer for the course's
// single-byte (Windows-1251) pages. One pass walks the text once and reports
// each piece (text between tags, tags with their attributes, comments, script
// bodies, declarations, syntax errors) through plain callbacks. It builds no
// tree; the only state kept between passes is the loaded text.
//
// The pass allocates nothing per piece: reported strings are views into the
// loaded text or into scratch buffers reused from piece to piece, valid only
// during the call. Work for a piece nobody listens to is skipped.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>

namespace zv {

class TLegHtmlParser;

using THtmlTokenEvent = std::function<void(TLegHtmlParser& sender, QByteArrayView token)>;
// The list belongs to the parser; each entry reads name=value.
using THtmlTagEvent =
    std::function<void(TLegHtmlParser& sender, QByteArrayView htmlTag, const QList<QByteArray>& attributes)>;
// `abort` is false on entry; setting it ends the pass at once.
using THtmlErrorEvent = std::function<void(TLegHtmlParser& sender, int error, qsizetype posError, bool& abort)>;

// Error codes; each comes with the 1-based position it was found at.
enum HtmlSyntaxError : int {
    kHtmlErrorEndOfText = 1,       // the text ends inside a tag, declaration, attribute or comment end
    kHtmlErrorNoCommentEnd = 2,    // "<!--" with no "--" after it
    kHtmlErrorLessInTag = 4,       // '<' between a tag's '<' and its '>'
    kHtmlErrorGreaterInText = 5,   // '>' in a run of text; the run is dropped
    kHtmlErrorNoScriptEnd = 6,     // a script with no "</SCRIPT>" after it
};

class TLegHtmlParser {
public:
    static constexpr int kAttributeRoom = 200;

    TLegHtmlParser();

    // The HTML source, one line per entry. Changing it empties the loaded text.
    const QList<QByteArray>& Content() const;
    void SetContent(const QList<QByteArray>& lines);
    // Reads a file's bytes into Content: lines end at CR LF, a lone CR or a lone
    // LF. Text written with CR LF throughout is taken over without a copy.
    void LoadContent(const QByteArray& bytes);

    // Decode character references in reported texts (not in OnBlock, comments, scripts).
    bool Translate = true;
    // When true, Parse does not take its text from Content.
    bool EndParser = false;

    THtmlTokenEvent OnBlock;    // the raw text of every piece
    THtmlErrorEvent OnError;
    THtmlTagEvent OnTag;
    THtmlTokenEvent OnText;     // a run of text between tags, trimmed
    THtmlTokenEvent OnComment;  // the body of a comment
    THtmlTokenEvent OnScript;   // the body of a script
    THtmlTokenEvent OnDTDTag;   // the body of a declaration <!...>

    // One pass over the loaded text (filled from Content when empty, unless
    // EndParser). Returns when the text is used up, StopParse was called, or
    // an OnError handler asked to abort.
    void Parse();
    // Ends the pass in progress after the piece being reported.
    void StopParse() { end_ = -1; }

    // Content joined, each line followed by CR LF; empty until a pass fills it.
    const QByteArray& LoadedText() const { return text_; }

    // The text with its character references replaced (see HtmlEntities.h).
    static QByteArray DecodeEntities(QByteArrayView text);

private:
    class Pass;

    QByteArray joinedContent() const;

    // Content is kept either as lines (SetContent) or as their joined text
    // (LoadContent); the other form is made only when asked for.
    mutable QList<QByteArray> lines_;
    mutable bool linesValid_ = true;
    QByteArray joined_;
    bool joinedValid_ = false;

    QByteArray text_;
    qsizetype end_ = 0;  // StopParse sets -1
    bool running_ = false;
    QList<QByteArray> attributes_;
    QByteArray textScratch_, nameScratch_;
};

}  // namespace zv
