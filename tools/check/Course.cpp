/*
 * Checks a course as the main program would read it and records every problem in a Findings
 * object. CheckCourse opens the course through CourseSource and runs CourseChecker, whose passes
 * share state and must run in the order run() uses. checkOptions fills options_ and the two folder
 * names that the topic and test passes build paths from. checkTopics fills topicNodes_, which
 * topicHasPage needs. checkDescriptions fills showObjects_ for the action links in pages. The
 * option, topic and test passes add to pages_, and checkPages then checks the links and pictures
 * of every page gathered.
 */
#include "Course.h"

#include "CourseSource.h"
#include "Description.h"
#include "archive/Paths.h"
#include "archive/Readers.h"
#include "course/KeepData.h"
#include "course/Marks.h"
#include "course/TestComposer.h"
#include "engine/ValueForms.h"
#include "platform/core/Codec.h"
#include "platform/core/Xml.h"

#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace zv::check {
namespace {

// Used both to test for the file and, through shown(), as the name reports give for options
// findings.
const QString kOptions = QStringLiteral("options.txt");
// Shared message for any named file that neither the archive lookup nor the loose-file lookup
// finds; %1 is the name as written.
const QString kNotFound = QStringLiteral("файл %1 не найден ни в архиве, ни рядом с ним");

// The options the main window reads (readOptions) and how each is read.
enum class OptionKind { Text, Folder, Colour, Integer, IntegerList, FileList, File };
// A required option that no accepted line sets gives an error, while a missing optional one is
// skipped. Names are matched against lower-cased keys.
struct Option {
    const char* name;
    OptionKind kind;
    bool required;
};
// The table order sets the order of the per-option checks and of the "not set" errors.
constexpr Option kOptionTable[] = {
    {"color_true", OptionKind::Colour, true},  {"color_false", OptionKind::Colour, true},
    {"dir_info", OptionKind::Folder, true},    {"dir_test", OptionKind::Folder, true},
    {"dir_journal", OptionKind::Text, true},   {"color_text", OptionKind::Colour, true},
    {"before_test", OptionKind::File, false},  {"timer", OptionKind::Integer, false},
    {"count_test", OptionKind::IntegerList, false}, {"file_test", OptionKind::FileList, false},
    {"type_test", OptionKind::IntegerList, false},
};

// The XML reader names the line in its message.
int lineOfXmlError(const QString& message) {
    // Takes the number inside the parenthesised line marker of the reader's message; with no
    // marker it returns 0, which every finding here uses for "no particular line".
    static const QRegularExpression line(QStringLiteral("\\(строка (\\d+)\\)"));
    const QRegularExpressionMatch m = line.match(message);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

int lineOf(const QString& text, const QString& needle) {
    const qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive);
    return at < 0 ? 0 : int(QStringView(text).left(at).count(u'\n')) + 1;
}

// Holds references to the course and the findings, so both must outlive the checker. It is created
// and run once, by CheckCourse.
class CourseChecker {
public:
    CourseChecker(CourseSource& course, Findings& out) : course_(course), out_(out) {}

    // checkMembers stands alone. Every later pass depends on state set by the one before it, so
    // reordering these calls would make topics and tests use empty folder names and would let
    // pages be checked before they are gathered.
    void run() {
        checkMembers();
        checkOptions();
        checkTopics();
        checkDescriptions();
        checkTests();
        checkPages();
        checkEncodings();
        // Counts distinct lower-cased names, so a file reached under two spellings counts once.
        out_.setFilesChecked(int(checkedFiles_.size()));
    }

private:
    QString shown(const QString& name) const { return course_.shown(name); }
    void missing(const QString& where, int line, const QString& name) {
        out_.error(where, line, kNotFound.arg(name));
    }
    // Lower-cased so that case variants of one file are counted as a single file.
    void checked(const QString& name) { checkedFiles_.insert(codec::lower(name)); }

    // ---- archive members ------------------------------------------------------
    void checkMembers() {
        // A stored name that differs from its lower-cased form is reported, because the lookup
        // searches by lower-cased name.
        for (const Member& m : course_.members())
            if (m.stored != codec::lower(m.stored))
                out_.error(m.shown, 0,
                           QStringLiteral("имя хранится в архиве с заглавными буквами; поиск по имени его "
                                          "никогда не найдёт (упакуйте курс заново zorvan-pack)"));
    }

    // ---- options.txt ------------------------------------------------------------
    void checkOptions() {
        // Worked out before the existence test so that the "no options file" error also names the
        // file the author edits.
        const QString where = shown(kOptions);
        if (!course_.exists(kOptions)) {
            out_.error(where, 0, QStringLiteral("нет файла настроек курса options.txt"));
            return;
        }
        checked(kOptions);
        const QByteArray bytes = course_.open(kOptions);
        // TKeepData supplies the values. The same bytes are also split into lines here so that
        // each finding can carry its line number.
        options_.LoadFromBytes(bytes);
        const QStringList lines = SplitLines(codec::decode(bytes));
        QStringList names;
        for (const Option& o : kOptionTable) names.append(QString::fromLatin1(o.name));
        QHash<QString, int> lineOfKey;
        for (int n = 0; n < lines.size(); ++n) {
            const qsizetype equals = lines[n].indexOf(u'=');
            // Blank lines and lines whose trimmed text starts with ';' are comments and set
            // nothing.
            if (lines[n].trimmed().isEmpty() || lines[n].trimmed().startsWith(u';')) continue;
            if (equals < 0) {
                out_.warning(where, n + 1, QStringLiteral("строка без знака = ничего не задаёт"));
                continue;
            }
            // The key is everything before the first '='. For " timer=5" the key is " timer", its
            // lower-case form differs from the trimmed one, and the line is reported and skipped.
            const QString key = lines[n].left(equals);
            const QString lower = key.toLower();
            if (lower != lower.trimmed()) {
                out_.error(where, n + 1,
                           QStringLiteral("пробелы вокруг имени «%1»: программа это имя не найдёт").arg(key));
                continue;
            }
            // Unknown names get a warning, with a suggestion from the table whenever Nearest
            // returns one.
            if (!names.contains(lower)) {
                const QString nearest = Nearest(lower, names);
                out_.warning(where, n + 1,
                             QStringLiteral("неизвестная настройка %1%2")
                                 .arg(key, nearest.isEmpty() ? QString()
                                                             : QStringLiteral(" (может быть, %1?)").arg(nearest)));
                continue;
            }
            // Only the first line of a repeated key is kept, so findings about a value point at
            // its first occurrence.
            if (!lineOfKey.contains(lower)) lineOfKey.insert(lower, n + 1);
        }
        for (const Option& o : kOptionTable) {
            const QString name = QString::fromLatin1(o.name);
            const QString value = options_.ReadText(name);
            // Whether an option is set is decided by lineOfKey, that is, by a line this pass
            // accepted. A required key written only with spaces around it therefore also gets the
            // "not set" error.
            const int line = lineOfKey.value(name, 0);
            if (!lineOfKey.contains(name)) {
                if (o.required) out_.error(where, 0, QStringLiteral("не задана настройка %1").arg(name));
                continue;
            }
            checkOption(o, name, value, where, line);
        }
        // Reached only when options.txt exists. Otherwise both folder names stay empty, and later
        // passes look for topic.xml and the test templates at the top of the course.
        infoFolder_ = options_.ReadText(QStringLiteral("dir_info"));
        testFolder_ = options_.ReadText(QStringLiteral("dir_test"));
    }

    void checkOption(const Option& o, const QString& name, const QString& value, const QString& where, int line) {
        // Conversion failures from ParseColor or ReadInteger become one error that carries the
        // option's name, its value and the converter's text.
        try {
            switch (o.kind) {
                case OptionKind::Colour:
                    // The parsed colour is discarded; only a thrown ConversionError matters here.
                    ParseColor(value);
                    break;
                case OptionKind::Integer:
                    // A non-number throws and becomes an error, while zero or a negative value is
                    // only a warning.
                    if (ReadInteger(value) <= 0)
                        out_.warning(where, line,
                                     QStringLiteral("%1=%2: без времени тест проверяется сразу после начала").arg(name, value));
                    break;
                case OptionKind::IntegerList:
                    // This split keeps empty pieces, so "1;;2" also passes an empty string to
                    // ReadInteger.
                    for (const QString& n : value.split(u';')) ReadInteger(n);
                    break;
                case OptionKind::Folder:
                    // File names are appended to the folder with no separator, so a non-empty
                    // folder must end in '\'. An empty folder means the top of the course.
                    if (!value.isEmpty() && !value.endsWith(u'\\'))
                        out_.warning(where, line,
                                     QStringLiteral("%1=%2: имена файлов приписываются к папке без разделителя; "
                                                    "нужна \\ в конце")
                                         .arg(name, value));
                    break;
                case OptionKind::File:
                    if (!course_.exists(value)) missing(where, line, value);
                    // Added to pages_ even when missing; checkPages skips pages that do not exist,
                    // so the file is reported only once.
                    pages_.insert(value);
                    break;
                case OptionKind::FileList:
                // file_test is checked file by file in checkTests; plain text options get no
                // check.
                case OptionKind::Text:
                    break;
            }
        } catch (const ConversionError& error) {
            out_.error(where, line, QStringLiteral("%1=%2: %3").arg(name, value, error.text));
        }
    }

    // An XML file the options name: a missing one is reported against the options.
    struct ListedXml {
        QString where;
        QByteArray bytes;
        QString text;
    };
    std::optional<ListedXml> openListed(const QString& name) {
        if (!course_.exists(name)) {
            missing(shown(kOptions), 0, name);
            return std::nullopt;
        }
        checked(name);
        const QByteArray bytes = course_.open(name);
        return ListedXml{shown(name), bytes, XmlDocument::decode(bytes)};
    }

    // ---- topic.xml ----------------------------------------------------------------
    void checkTopics() {
        const QString name = infoFolder_ + QStringLiteral("topic.xml");
        const std::optional<ListedXml> listed = openListed(name);
        if (!listed) return;
        const auto& [where, bytes, text] = *listed;
        try {
            // After a parse error topicsLoaded_ stays false, and topicHasPage then accepts every
            // info or memra command instead of reporting them all.
            topics_.load(bytes);
        } catch (const XmlError& error) {
            out_.error(where, lineOfXmlError(error.text), error.text);
            return;
        }
        topicsLoaded_ = true;
        const XmlNode root = topics_.root();
        // Without a root element named root, the header/footer and per-topic checks do not run.
        if (root.isNull() || root.name() != u"root") {
            out_.error(where, 0, QStringLiteral("нет элемента root: в курсе не будет тем"));
            return;
        }
        for (const QString& t : {QStringLiteral("header.html"), QStringLiteral("footer.html")})
            if (!course_.exists(infoFolder_ + t)) missing(where, 0, infoFolder_ + t);
        const std::vector<XmlNode> topics = root.children();
        for (const XmlNode& topic : topics) {
            // Topic N of an "info*N" command is the Nth child of root, counted from 0, and
            // topicHasPage indexes this vector the same way.
            topicNodes_.push_back(topic);
            // Each topic's format attribute picks a per-format item template. The finding's line
            // is that of the first format="… match in the text, so topics sharing a format all
            // point there.
            const QString item = AddSuffixBeforeExt(QStringLiteral("item.html"), topic.attribute("format"));
            if (!course_.exists(infoFolder_ + item)) missing(where, lineOf(text, "format=\"" + topic.attribute("format")), infoFolder_ + item);
            // The html element names its page in "file" and the memra element in "html".
            checkTopicPage(topic.child("html"), "file", text, where);
            checkTopicPage(topic.child("memra"), "html", text, where);
        }
    }

    // An absent element is not checked. An empty attribute is reported as the folder path itself
    // being missing, and an existing page is queued for the link check.
    void checkTopicPage(const XmlNode& element, const QString& attribute, const QString& text, const QString& where) {
        if (element.isNull()) return;
        const QString file = element.attribute(attribute);
        const QString page = infoFolder_ + file;
        if (file.isEmpty() || !course_.exists(page))
            missing(where, lineOf(text, attribute + "=\"" + file + '"'), page);
        else
            pages_.insert(page);
    }

    // "info*N" and "memra*N" open the page of topic N (the item templates build them).
    bool topicHasPage(const QString& command, const QString& topic) const {
        // Returns true when topics could not be loaded or the command is not info or memra, so
        // those cases raise no findings.
        if (!topicsLoaded_ || (command != u"info" && command != u"memra")) return true;
        // Read as the main window reads it, so the checker and the program agree.
        const std::optional<int> n = TryReadInteger(topic);
        // With three topics, "info*3" gives n = 3, which is not below 3, so the link is rejected;
        // a non-number is rejected too.
        if (!n || *n < 0 || *n >= int(topicNodes_.size())) return false;
        // memra commands need a memra child and info commands an html child.
        return !topicNodes_[size_t(*n)].child(command == u"memra" ? "memra" : "html").isNull();
    }

    // ---- description files ------------------------------------------------------
    void checkDescriptions() {
        // The queue is seeded with the hosts' own files and then with every struct_*.txt name that
        // has no '\' or '/' in it, from the archive and from the loose files. Windows that a
        // description opens are appended through the opened callback, so every window reachable
        // from these roots gets checked.
        QStringList queue;
        for (const Host& host : Hosts())
            for (const QString& file : host.files) queue.append(file);
        static const QRegularExpression described(QStringLiteral("^struct_[^\\\\/]*\\.txt$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (const Member& m : course_.members())
            if (described.match(m.stored).hasMatch()) queue.append(m.stored);
        for (const QString& loose : course_.looseFiles())
            if (described.match(loose).hasMatch()) queue.append(loose);
        // Keys are lower-cased so a file queued under different spellings is checked only once.
        QSet<QString> done;
        auto opened = [&queue](const QString& file) { queue.append(file); };
        auto pages = [this](const QString& command, const QString& topic) { return topicHasPage(command, topic); };
        while (!queue.isEmpty()) {
            const QString file = queue.takeFirst();
            if (done.contains(file.toLower())) continue;
            done.insert(file.toLower());
            const DescriptionResult result = CheckDescription(file, course_, out_, opened, pages);
            // Only files that belong to a host are reported as not found; other names that nothing
            // finds are dropped silently.
            if (!result.found) {
                if (HostOf(file)) out_.error(shown(file), 0, QStringLiteral("описание окна не найдено"));
                continue;
            }
            checked(file);
            // Kept for the action scope of page links; it stays empty when struct_show.txt is not
            // found.
            if (file.compare(QStringLiteral("struct_show.txt"), Qt::CaseInsensitive) == 0) showObjects_ = result.objects;
        }
    }

    // ---- test files -----------------------------------------------------------------
    void checkTests() {
        // Empty parts are skipped here, so "a.xml;" names a single file.
        const QStringList files = options_.ReadText(QStringLiteral("file_test")).split(u';', Qt::SkipEmptyParts);
        const QStringList counts = options_.ReadText(QStringLiteral("count_test")).split(u';', Qt::SkipEmptyParts);
        const QString optionsShown = shown(kOptions);
        // With no test files, neither the header/footer check nor the count comparison runs.
        if (files.isEmpty()) return;
        // Fewer counts than files is allowed; a file without a count gets 0.
        if (files.size() < counts.size())
            out_.error(optionsShown, 0,
                       QStringLiteral("count_test называет %1 тестов, а file_test только %2").arg(counts.size()).arg(files.size()));
        for (const QString& t : {QStringLiteral("header.htm"), QStringLiteral("footer.htm")})
            if (!course_.exists(testFolder_ + t)) missing(optionsShown, 0, testFolder_ + t);
        for (qsizetype i = 0; i < files.size(); ++i) {
            bool ok = false;
            // An index past the end of counts yields an empty string, toInt fails, and the count
            // becomes 0, which can never exceed the number of questions.
            const int count = counts.value(i).toInt(&ok);
            checkTestFile(files[i], ok ? count : 0);
        }
    }

    void checkTestFile(const QString& name, int count) {
        const std::optional<ListedXml> listed = openListed(name);
        if (!listed) return;
        const auto& [where, bytes, text] = *listed;
        XmlDocument document;
        try {
            document.load(bytes);
        } catch (const XmlError& error) {
            out_.error(where, lineOfXmlError(error.text), error.text);
            return;
        }
        // LISTDATA may be the root element itself or a direct child of it.
        const XmlNode list = document.root().name() == u"LISTDATA" ? document.root() : document.root().child("LISTDATA");
        if (list.isNull()) {
            out_.error(where, 0, QStringLiteral("нет элемента LISTDATA: файл не даст ни одного вопроса"));
            return;
        }
        // An absent attribute gives a warning, a named file that is not found gives an error, and
        // a found file is queued as a page.
        for (const char* attribute : {"title", "template", "rep_title", "rep_body"}) {
            const QString file = list.attribute(attribute);
            if (file.isEmpty())
                out_.warning(where, lineOf(text, "<LISTDATA"), QStringLiteral("у LISTDATA нет атрибута %1").arg(attribute));
            else if (!course_.exists(testFolder_ + file))
                missing(where, lineOf(text, QString::fromLatin1(attribute) + "=\"" + file), testFolder_ + file);
            else
                pages_.insert(testFolder_ + file);
        }
        const std::vector<XmlNode> questions = list.children();
        // Only a count larger than the number of questions is reported.
        if (count > int(questions.size()))
            out_.error(where, lineOf(text, "<LISTDATA"),
                       QStringLiteral("тест просит %1 вопросов, а в файле их %2: файл не даст ни одного")
                           .arg(count)
                           .arg(questions.size()));
        // Questions are numbered from 1, and questionLine counts occurrences using that number.
        for (size_t q = 0; q < questions.size(); ++q) checkQuestion(questions[q], int(q) + 1, text, where);
    }

    void checkQuestion(const XmlNode& element, int number, const QString& text, const QString& where) {
        // When the question cannot be read, the message names QUESTBLOCK1 if that child is absent
        // and QUESTBLOCK2 otherwise.
        const std::optional<TestQuestion> question = ReadQuestion(element);
        const int line = questionLine(text, element, number);
        if (!question) {
            out_.error(where, line,
                       QStringLiteral("вопрос %1: нет %2").arg(number).arg(
                           element.child("QUESTBLOCK1").isNull() ? "QUESTBLOCK1" : "QUESTBLOCK2"));
            return;
        }
        if (question->choices.answers.isEmpty() && !question->hasRightAnswer)
            out_.error(where, line, QStringLiteral("вопрос %1: в QUESTBLOCK2 нет ни одного ответа text").arg(number));
        if (!question->textFile.isEmpty() && !course_.exists(testFolder_ + question->textFile))
            missing(where, line, testFolder_ + question->textFile);
        if (question->hasRightAnswer) checkRightAnswer(question->rightAnswer, question->separator, number, where, line);
    }

    // Finds the number-th occurrence of "<" plus the element's name after "<LISTDATA", so question
    // 2 is the second such tag. It returns 0 when LISTDATA or enough tags are missing.
    int questionLine(const QString& text, const XmlNode& element, int number) const {
        // The n-th element of this name after LISTDATA opens.
        const QString tag = u'<' + element.name();
        qsizetype at = text.indexOf(QStringLiteral("<LISTDATA"));
        for (int i = 0; i < number && at >= 0; ++i) at = text.indexOf(tag, at + 1);
        return at < 0 ? 0 : int(QStringView(text).left(at).count(u'\n')) + 1;
    }

    // The answer is traced against the dummy input "?", because only its shape matters. Each rule
    // returns after reporting, so at most one problem is given per answer.
    void checkRightAnswer(const QString& right, const QString& separator, int number, const QString& where, int line) {
        const QString trimmed = right.trimmed();
        if (trimmed.isEmpty()) return;
        const AnswerTrace trace = TraceTextAnswer(trimmed, QStringLiteral("?"), separator);
        auto bad = [&](const QString& why) {
            out_.error(where, line, QStringLiteral("вопрос %1: правильный ответ %2 %3").arg(number).arg(trimmed, why));
        };
        // A leading '$' without a mode digit means the whole string is compared as written.
        if (trimmed.startsWith(u'$') && trace.modeDigit.isNull())
            return bad(QStringLiteral("начинается с $, но за ним нет цифры режима; он сравнится целиком"));
        if (!trace.modeDigit.isNull() && !trace.listMode)
            return bad(QStringLiteral("задаёт режим $%1, а программа знает только $1 (список)").arg(trace.modeDigit));
        // In list mode an alternative with no pieces, such as the one in "a##b", is reported.
        if (trace.listMode)
            for (const AnswerAlternative& alternative : trace.alternatives)
                if (alternative.pieces.isEmpty())
                    return bad(QStringLiteral("содержит пустой вариант между знаками #"));
    }

    // ---- pages: links and pictures ----------------------------------------------------
    void checkPages() {
        // Every .htm and .html member is checked, whether or not anything names it.
        for (const Member& m : course_.members()) {
            const QString lower = codec::lower(m.stored);
            if (lower.endsWith(".htm") || lower.endsWith(".html")) pages_.insert(m.stored);
        }
        const QString journal = QStringLiteral("content\\Journal.htm");
        if (!course_.exists(journal)) out_.warning(journal, 0, QStringLiteral("нет шаблона журнала: журнал начнётся с пустого"));
        // Sorting case-insensitively gives a stable report order. seen drops case variants, and
        // pages that do not exist are skipped because whatever named them has already been
        // reported.
        QStringList sorted(pages_.begin(), pages_.end());
        sorted.sort(Qt::CaseInsensitive);
        QSet<QString> seen;
        for (const QString& page : sorted) {
            if (seen.contains(codec::lower(page)) || !course_.exists(page)) continue;
            seen.insert(codec::lower(page));
            checked(page);
            checkPage(page);
        }
    }

    void checkPage(const QString& page) {
        // Groups 4, 5 and 6 hold a double-quoted, single-quoted or unquoted value; only one of
        // them matches, so their concatenation is the value.
        static const QRegularExpression reference(
            QStringLiteral("<\\s*(a|img|link|frame|iframe|embed|script|body|td|table)\\b[^>]*?\\b(href|src|background)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
            QRegularExpression::CaseInsensitiveOption);
        const QString text = codec::decode(course_.open(page));
        const QString where = shown(page);
        const qsizetype slash = page.lastIndexOf(u'\\');
        // Relative links are resolved from the page's own folder, made absolute with a trailing
        // '\'. A page at the top of the course resolves against AbsolutePath of an empty string.
        const QString folder = WithTrailingBackslash(AbsolutePath(slash >= 0 ? page.left(slash) : QString()));
        // Action links in pages are checked against the struct_show.txt host and the objects its
        // description declared.
        ActionScope scope{course_, HostOf(QStringLiteral("struct_show.txt")), &showObjects_, {},
                          [this](const QString& c, const QString& t) { return topicHasPage(c, t); }};
        for (auto it = reference.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QString target = m.captured(4) + m.captured(5) + m.captured(6);
            const int line = int(QStringView(text).left(m.capturedStart()).count(u'\n')) + 1;
            // A target starting with '$' is an action rather than a file, and CheckAction checks
            // it.
            if (target.startsWith(u'$')) {
                CheckAction(target.mid(1), scope, {where, line, false}, out_);
                continue;
            }
            // The fragment is cut off, so "page.htm#top" becomes "page.htm". A bare "#top" becomes
            // empty and is skipped below.
            target = TextBefore(target, QStringLiteral("#"));
            // Templates hold placeholders ("<hrefText>", "%s") where links are filled in.
            if (target.isEmpty() || target.contains(u'<') || target.contains(u'%') || target.contains(QStringLiteral("://")) ||
                target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive) ||
                target.startsWith(QStringLiteral("javascript:"), Qt::CaseInsensitive) ||
                target.startsWith(QStringLiteral("data:"), Qt::CaseInsensitive))
                continue;
            // A link is accepted when the resolved path exists as a resource, or below the program
            // folder, or as a bare file name: "../img/a.gif" is also tried as "a.gif".
            const QString resolved = ResolveRelativePath(target, folder);
            const QString bare = QStringLiteral("%1").arg(target.section(u'/', -1).section(u'\\', -1));
            if (!ResourceExists(resolved) && !course_.exists(PathBelowProgramFolder(resolved)) && !course_.exists(bare))
                out_.error(where, line, QStringLiteral("ссылка на %1: файл не найден ни в архиве, ни рядом с ним").arg(target));
        }
    }

    // ---- encodings ----------------------------------------------------------------------
    void checkEncodings() {
        // Only text-like members are examined. XML declaring utf-8 and files that contain a utf-8
        // charset declaration are skipped.
        for (const Member& m : course_.members()) {
            const QString lower = codec::lower(m.stored);
            static const QStringList kText{".txt", ".htm", ".html", ".xml", ".css", ".qss"};
            if (std::none_of(kText.begin(), kText.end(), [&](const QString& e) { return lower.endsWith(e); })) continue;
            const QByteArray bytes = course_.open(m.stored);
            if (lower.endsWith(".xml") && XmlDocument::declaredEncoding(bytes) == u"utf-8") continue;
            if (bytes.contains("charset=utf-8") || bytes.contains("charset=UTF-8")) continue;
            checkEncoding(m.shown, bytes);
        }
    }

    // Windows-1251 reads any byte but 0x98; a file whose high bytes all form UTF-8
    // sequences was saved as UTF-8 and shows as mojibake.
    void checkEncoding(const QString& where, const QByteArray& bytes) {
        int line = 1;
        int utf8 = 0;
        int firstLine = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == '\n') ++line;
            if (c < 0x80) continue;
            // A lead byte 110xxxxx starts 2 bytes, 1110xxxx starts 3 and 11110xxx starts 4. Any
            // other high byte gives 0.
            const int length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            // One invalid or truncated sequence ends the check with no finding, so only files
            // whose high bytes all form valid sequences are reported.
            if (length == 0 || i + length > bytes.size()) return;  // not UTF-8: taken as Windows-1251
            // For example, C3 A9 passes: C3 & E0 is C0, so the length is 2, and A9 & C0 is 80.
            for (int k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return;
            // Continuation bytes are never '\n', so skipping over them keeps the line count right,
            // and the reported line is that of the first sequence.
            if (firstLine == 0) firstLine = line;
            ++utf8;
            i += length - 1;
        }
        if (utf8 > 0)
            out_.error(where, firstLine,
                       QStringLiteral("файл сохранён в UTF-8, а программа читает тексты курса в Windows-1251"));
    }

    CourseSource& course_;
    Findings& out_;
    // Filled by checkOptions; checkTests reads file_test and count_test from it again.
    TKeepData options_;
    QString infoFolder_;
    QString testFolder_;
    XmlDocument topics_;
    bool topicsLoaded_ = false;
    // Position-indexed topics from topic.xml, read by topicHasPage.
    std::vector<XmlNode> topicNodes_;
    QHash<QString, QString> showObjects_;
    // Page names as they were written, so case variants may appear; checkPages removes the
    // duplicates.
    QSet<QString> pages_;
    QSet<QString> checkedFiles_;
};

}  // namespace

// Unreadable is returned when the source cannot be opened, with error filled in by CourseSource.
// Otherwise only errors, not warnings, turn the result into Errors.
CheckOutcome CheckCourse(const QString& folder, Findings& out, QString& error) {
    const auto course = CourseSource::open(folder, error);
    if (!course) return CheckOutcome::Unreadable;
    CourseChecker(*course, out).run();
    return out.errors() > 0 ? CheckOutcome::Errors : CheckOutcome::Clean;
}

}  // namespace zv::check
