// The HTML text extractor: which events a text fires, in order, with error
// codes and positions; line breaks; stopping and aborting; passes and Content.
// Positions count in the loaded text, which is Content joined with CR LF.
#include "search/HtmlParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zv;

namespace {

using Events = std::vector<std::string>;

// Copies with an explicit length, so embedded NUL bytes reach the recorded strings.
std::string str(QByteArrayView bytes) { return std::string(bytes.data(), size_t(bytes.size())); }

// Every event but OnBlock, written as "kind:token"; tags list their attributes
// in brackets, errors read "error:code@position".
struct Recorder {
    // Every event except OnBlock, in the order fired; the text format is described above Recorder.
    Events events;
    // Raw pieces from OnBlock, kept apart so the line-break tests compare exactly what each piece
    // spans.
    Events blocks;

    // Sets every callback. Tests that need different behaviour replace one callback after calling
    // this.
    void attach(TLegHtmlParser& parser) {
        parser.OnText = [this](TLegHtmlParser&, QByteArrayView t) { events.push_back("text:" + str(t)); };
        parser.OnComment = [this](TLegHtmlParser&, QByteArrayView t) { events.push_back("comment:" + str(t)); };
        parser.OnScript = [this](TLegHtmlParser&, QByteArrayView t) { events.push_back("script:" + str(t)); };
        parser.OnDTDTag = [this](TLegHtmlParser&, QByteArrayView t) { events.push_back("dtd:" + str(t)); };
        parser.OnBlock = [this](TLegHtmlParser&, QByteArrayView t) { blocks.push_back(str(t)); };
        parser.OnTag = [this](TLegHtmlParser&, QByteArrayView tag, const QList<QByteArray>& attributes) {
            std::string e = "tag:" + str(tag);
            if (!attributes.isEmpty()) {
                e += "[";
                for (qsizetype i = 0; i < attributes.size(); ++i) e += (i ? "|" : "") + str(attributes[i]);
                e += "]";
            }
            events.push_back(e);
        };
        // Records the error but never sets the abort flag, so the pass reads on and later events
        // still show.
        parser.OnError = [this](TLegHtmlParser&, int code, qsizetype at, bool&) {
            events.push_back("error:" + std::to_string(code) + "@" + std::to_string(at));
        };
    }
};

// The text as one line of Content: the loaded text is the html and CR LF.
Events parse(const QByteArray& html, bool translate = true) {
    // Translate defaults to true, so references in text, attribute names and values, and
    // declarations are decoded.
    TLegHtmlParser parser;
    parser.Translate = translate;
    Recorder recorder;
    recorder.attach(parser);
    // One line of Content means the loaded text is the html plus CR LF. Error positions are
    // one-based within that text: "x<p" ends at 3+2 = 5, reported as error:1@5. In "<b>if a >
    // b</b>x", the '>' is the 9th byte, reported as error:5@9.
    parser.SetContent({html});
    parser.Parse();
    return recorder.events;
}

}  // namespace

// Error codes as the table uses them: 1 means the text ends inside markup, 2 a comment without a
// proper end, 4 a '<' inside a tag, 5 a stray '>' in a run, and 6 a script without its end tag.
TEST(HtmlParser, ReportsThePiecesOfATextInOrder) {
    const struct {
        const char* name;
        QByteArray html;
        Events events;
    } cases[] = {
        {"a reference between words stays in one run", "<p>Hello&nbsp;world</p>",
         {"tag:p", "text:Hello\xA0world", "tag:/p"}},
        {"runs are trimmed; blank runs are not reported", "<p>  a b \t</p> <i> </i>",
         {"tag:p", "text:a b", "tag:/p", "tag:i", "tag:/i"}},
        {"a '>' in a run drops it and is reported at its place", "<b>if a > b</b>x",
         {"tag:b", "error:5@9", "tag:/b", "text:x"}},
        {"attributes: quoted, unquoted, and without a value (not listed)",
         "<a href='x y' title=t disabled>", {"tag:a[href=x y|title=t]"}},
        {"attribute names and values are decoded", "<a title=\"&lt;x&gt;\" A&amp;B=1>",
         {"tag:a[title=<x>|A&B=1]"}},
        {"a quoted value may hold '>'", "<a title=\"1 > 0\">x</a>", {"tag:a[title=1 > 0]", "text:x", "tag:/a"}},
        {"an attribute after a value-less one", "<input checked name = q>", {"tag:input[name=q]"}},
        {"a value may be empty", "<a b=>", {"tag:a[b=]"}},
        {"an empty attribute name ends the list", "<a =x y=z>", {"tag:a"}},
        {"blanks after '<' are skipped; case and the slash are kept", "< P>x</P >", {"tag:P", "text:x", "tag:/P"}},
        {"an empty tag", "<>x", {"tag:", "text:x"}},
        {"a script body is not text", "<script>if (a<b) x();</script>",
         {"tag:script", "script:if (a<b) x();", "tag:/script"}},
        {"the script's end is found in any case", "<SCRIPT type=x>a</Script>b",
         {"tag:SCRIPT[type=x]", "script:a", "tag:/Script", "text:b"}},
        {"a script inside a comment goes to OnScript", "<script>\r\n<!-- var a = 1; -->\r\n</script>",
         {"tag:script", "script: var a = 1; ", "tag:/script"}},
        {"an empty script", "<script></script>", {"tag:script", "script:", "tag:/script"}},
        {"a comment's body, blanks kept", "<!-- note -->", {"comment: note "}},
        {"a comment may hold \"--\"; its body runs to the last dashes", "<!-- a -- b --->c",
         {"comment: a -- b ", "text:c"}},
        {"blanks between the dashes and '>'", "<!--x-- \r\n>", {"comment:x"}},
        {"an empty comment", "<!---->", {"comment:"}},
        {"a declaration's body", "<!DOCTYPE html>\r\n<p>", {"dtd:DOCTYPE html", "tag:p"}},
        {"a declaration's body is decoded", "<!x &amp;>", {"dtd:x &"}},
        {"text before the first tag and after the last", "a<b>c", {"text:a", "tag:b", "text:c"}},
        {"the text ends inside a tag", "x<p", {"text:x", "error:1@5"}},
        {"the text ends after blanks in a tag", "<a  ", {"error:1@6"}},
        {"the text ends inside a quoted value", "<a href='x>y", {"error:1@14"}},
        {"the text ends before an attribute's value", "<a b=", {"error:1@7"}},
        {"the text ends inside a declaration", "<!DOCTYPE", {"error:1@11"}},
        {"the text ends between a comment's dashes and '>'", "<!-- x --  ", {"error:1@13"}},
        {"a comment without \"--\"", "<!-- x ->", {"error:2@11"}},
        {"\"<!-->\" is not a whole comment", "<!-->a", {"error:2@8"}},
        {"'<' in a tag; reading goes on at its '>'", "<a <b>c", {"error:4@4", "error:5@6"}},
        {"'<' in a quoted value", "<a t='<'>x", {"error:4@7", "error:5@9"}},
        {"a script without its end", "<script>var a;", {"tag:script", "error:6@16"}},
        {"a script tag with nothing after it", "<script> \r\n ", {"tag:script", "error:6@14"}},
        {"a script comment without its end", "<script><!-- a", {"tag:script", "error:2@16"}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.html), c.events) << c.name;
}

TEST(HtmlParser, WithoutTranslateTextsStayAsWritten) {
    // The attribute value and the text both keep "&lt;" and "&amp;" undecoded.
    EXPECT_EQ(parse("<p t='&lt;'>a&amp;b</p>", false), (Events{"tag:p[t=&lt;]", "text:a&amp;b", "tag:/p"}));
}

// One line break after a run is not part of it; one CR-led break after a tag
// is skipped, a lone LF is not. OnBlock shows what each piece holds.
TEST(HtmlParser, LineBreaksAroundTagsAndRuns) {
    // Each row is the html and the OnBlock pieces it yields, in order.
    const struct {
        QByteArray html;
        Events blocks;
    } cases[] = {
        {"word\r\n<br>", {"word", "<br>"}},
        {"word\n<br>", {"word", "<br>"}},
        {"word\r<br>", {"word", "<br>"}},
        {"word\r\n\r\n<br>", {"word\r\n", "<br>"}},
        {"<br>\r\nword", {"<br>", "word"}},
        {"<br>\rword", {"<br>", "word"}},
        {"<br>\nword", {"<br>", "\nword"}},
        {"<br>\r\n\r\nword", {"<br>", "\r\nword"}},
        {"<!--c-->\r\nx<script>s</script>", {"<!--c-->", "x", "<script>", "s", "</script>"}},
    };
    for (const auto& c : cases) {
        TLegHtmlParser parser;
        Recorder recorder;
        recorder.attach(parser);
        // SetContent adds the trailing CR LF, which the existing comment below relies on.
        parser.SetContent({c.html});
        parser.Parse();
        // The loaded text ends with CR LF, which the last run drops.
        EXPECT_EQ(recorder.blocks, c.blocks) << str(c.html);
    }
    // A word before a line break and a tag is reported once.
    EXPECT_EQ(parse("<p>word\r\n<br>\r\n</p>"), (Events{"tag:p", "text:word", "tag:br", "tag:/p"}));
}

// The handler replaces the Recorder's OnText to stop from inside the text callback. After the
// stop, the closing tag and the second paragraph are not reported.
TEST(HtmlParser, StopParseInsideOnTextEndsThePassAfterThatPiece) {
    TLegHtmlParser parser;
    Recorder recorder;
    recorder.attach(parser);
    parser.OnText = [&](TLegHtmlParser& sender, QByteArrayView t) {
        recorder.events.push_back("text:" + str(t));
        sender.StopParse();
    };
    // LoadContent takes raw bytes and splits them into lines of Content, unlike SetContent.
    parser.LoadContent("<p>one</p><p>two</p>");
    parser.Parse();
    EXPECT_EQ(recorder.events, (Events{"tag:p", "text:one"}));

    // The stop belongs to that pass only: the next pass reads the same text again.
    recorder.events.clear();
    // Removing the text handler makes the second pass report tags only. Two full paragraphs then
    // show that the earlier stop did not carry over.
    parser.OnText = nullptr;
    parser.Parse();
    EXPECT_EQ(recorder.events, (Events{"tag:p", "tag:/p", "tag:p", "tag:/p"}));
}

TEST(HtmlParser, AnErrorHandlerCanAbortThePass) {
    TLegHtmlParser parser;
    Recorder recorder;
    recorder.attach(parser);
    parser.OnError = [&](TLegHtmlParser&, int code, qsizetype at, bool& abort) {
        recorder.events.push_back("error:" + std::to_string(code) + "@" + std::to_string(at));
        // Aborting only on code 5 shows that an abort ends the pass at once: nothing after
        // position 6 is reported.
        abort = code == 5;
    };
    parser.LoadContent("<a <b>x<p>a > b</p>y");
    parser.Parse();
    EXPECT_EQ(recorder.events, (Events{"error:4@4", "error:5@6"}));

    // Without a handler the errors pass silently and reading goes on.
    parser.OnError = nullptr;
    recorder.events.clear();
    parser.Parse();
    EXPECT_EQ(recorder.events, (Events{"tag:p", "tag:/p", "text:y"}));
}

// SetContent only stores the lines. The loaded text is built by the next Parse and reused by later
// passes until Content changes.
TEST(HtmlParser, ContentIsJoinedWithCrLfAndKeptBetweenPasses) {
    TLegHtmlParser parser;
    Recorder recorder;
    recorder.attach(parser);

    parser.SetContent({"<p>a", "b</p>"});
    EXPECT_TRUE(parser.LoadedText().isEmpty());
    parser.Parse();
    // The two lines are joined with CR LF and one more CR LF ends the text, which is why the run
    // holds "a\r\nb".
    EXPECT_EQ(parser.LoadedText(), "<p>a\r\nb</p>\r\n");
    parser.Parse();  // a second pass without a change of Content: the same text again
    EXPECT_EQ(recorder.events, (Events{"tag:p", "text:a\r\nb", "tag:/p", "tag:p", "text:a\r\nb", "tag:/p"}));

    // Changing Content empties the loaded text; with EndParser it is not refilled.
    parser.SetContent({"<i>"});
    EXPECT_TRUE(parser.LoadedText().isEmpty());
    parser.EndParser = true;
    recorder.events.clear();
    // With EndParser set, Parse neither loads the new Content nor fires any event.
    parser.Parse();
    EXPECT_TRUE(recorder.events.empty());
    parser.EndParser = false;
    parser.Parse();
    EXPECT_EQ(recorder.events, (Events{"tag:i"}));
}

// Each row gives the bytes, the loaded text after a pass, and the Content lines.
TEST(HtmlParser, LoadedBytesSplitIntoLinesAtAnyLineBreak) {
    const struct {
        QByteArray bytes;
        QByteArray joined;
        QList<QByteArray> lines;
    } cases[] = {
        {"", "", {}},
        {"a", "a\r\n", {"a"}},
        {"a\r\nb\r\n", "a\r\nb\r\n", {"a", "b"}},
        {"a\nb", "a\r\nb\r\n", {"a", "b"}},
        {"a\rb\n", "a\r\nb\r\n", {"a", "b"}},
        {"a\n\rb", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\r\n\r\n", "\r\n\r\n", {"", ""}},
        {QByteArray("a\0b", 3), QByteArray("a\0b\r\n", 5), {QByteArray("a\0b", 3)}},
    };
    for (const auto& c : cases) {
        TLegHtmlParser parser;
        parser.LoadContent(c.bytes);
        // CR LF, a lone LF and a lone CR each end a line, so LF then CR is two breaks with an
        // empty line between. A final break adds no empty line. Empty bytes give no lines and an
        // empty loaded text. NUL bytes stay inside their line.
        EXPECT_EQ(parser.Content(), c.lines) << str(c.bytes);
        parser.Parse();
        EXPECT_EQ(parser.LoadedText(), c.joined) << str(c.bytes);
    }
}

// Errors and reported pieces stay inside the text, whatever it is cut off at.
TEST(HtmlParser, EveryCutOfAPageParsesWithinItsText) {
    // The page mixes the hard cases from the table: a script comment holding "--", a comment
    // holding "--", a quoted '>', references, non-ASCII text, a stray '>' and a '<' inside a tag.
    const QByteArray page =
        "<!DOCTYPE html>\r\n<html><head><script>\r\n<!-- var a = b -- c; -->\r\n</script>"
        "<!-- note -- more --></head>\r\n<body><p class=\"x\" title='a > b'>Луна &amp; Солнце&nbsp;</p>"
        "<a href=x.htm>ссылка</a> > <b <i>x</i></body></html>\r\n";
    // Every prefix is tried, from empty to the whole page, so a cut lands inside each construct at
    // least once.
    for (qsizetype cut = 0; cut <= page.size(); ++cut) {
        TLegHtmlParser parser;
        parser.SetContent({page.left(cut)});
        // SetContent appends CR LF, so the loaded text is two bytes longer than the cut.
        qsizetype length = cut + 2;
        bool inside = true;
        parser.OnError = [&](TLegHtmlParser&, int code, qsizetype at, bool&) {
            // Positions are one-based, so a valid one lies in 1..length, and the code must be one
            // the table above produces.
            inside = inside && at >= 1 && at <= length && (code == 1 || code == 2 || code == 4 || code == 5 || code == 6);
        };
        parser.OnBlock = [&](TLegHtmlParser& p, QByteArrayView block) {
            const char* begin = p.LoadedText().constData();
            // The pointer check needs each block to be a view into LoadedText rather than a copy.
            inside = inside && block.data() >= begin && block.data() + block.size() <= begin + length;
        };
        parser.Parse();
        // The cut is printed on failure to name the prefix that broke the rule.
        EXPECT_TRUE(inside) << cut;
    }
}
