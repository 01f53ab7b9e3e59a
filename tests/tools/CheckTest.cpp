// zorvan-check as a course author runs it: a process on a course folder, its
// lines, exit code and JSON; the answer tester; the generated reference.
#include "archive/ArchiveWriter.h"
#include "platform/core/Codec.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// The result of one checker run. A run that Qt reports as crashed keeps the code -1, which matches
// none of the codes 0, 1 or 2 that the tests expect.
struct CheckRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the executable named by ZORVAN_CHECK with the given arguments and waits up to 60 seconds.
// It then reads both output streams whole as UTF-8, so tests can compare the Russian messages as
// ordinary strings.
CheckRun check(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(ZORVAN_CHECK), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A course as interface.dat with the given members (names stored as given,
// Windows-1251 text unless the bytes are given raw).
struct CourseFile {
    // The member name exactly as stored, backslashes and capital letters included.
    QString name;
    QByteArray bytes;
};
// Builds a member whose content goes through codec::encode. Members that must keep other bytes,
// such as the PNG header or a UTF-8 text, are written with braces instead.
CourseFile text(const QString& name, const QString& content) { return {name, codec::encode(content)}; }

// Packs the members into interface.dat inside the folder. The tests then point the checker at the
// folder, not at the file.
void writeArchive(const QString& folder, const std::vector<CourseFile>& files) {
    std::vector<ArchiveWriter::Member> members;
    // Names go through the same codec as contents, so a name keeps its case as written; the
    // capitalised Info\Pic2.png in brokenCourse relies on that.
    for (const CourseFile& f : files) members.push_back({codec::encode(f.name), f.bytes, 0});
    test::writeFile(QDir(folder).filePath(QStringLiteral("interface.dat")), ArchiveWriter::build(members));
}

// What every course needs, correct; a test replaces or adds files.
std::vector<CourseFile> cleanCourse() {
    // The settings and files agree with one another: dir_info and dir_test name the info and test
    // folders, count_test=1 matches the single question in t.xml, goto*1 and $info*0 point at a
    // page and topic that exist, and every linked file is a member. Adding or removing a member
    // changes the file count that the summary tests expect.
    return {
        text("options.txt",
             "dir_info=info\\\r\ndir_test=test\\\r\ndir_journal=J\r\ncolor_true=#00FF00\r\ncolor_false=#FF0000\r\n"
             "color_text=#000000\r\ntimer=10\r\ncount_test=1\r\nfile_test=test\\t.xml\r\ntype_test=1\r\n"
             "before_test=test\\before.htm\r\n"),
        text("struct_main.txt",
             "[frm]\r\ntype=form\r\ncaption=Курс\r\n[but_go]\r\ntype=button\r\ncaption=Теория\r\naction=goto*1\r\n"),
        text("struct_other.txt", "[frm]\r\ntype=form\r\n"),
        text("struct_searching.txt", "[frm]\r\ntype=form\r\n[ed_find]\r\ntype=edit_box\r\naction=work_find\r\n"),
        text("struct_print.txt", "[frm]\r\ntype=form\r\n[but_next]\r\ntype=sp_button\r\naction=next_page\r\n"),
        text("struct_show.txt",
             "[frm]\r\ntype=form\r\n[label_title]\r\ntype=label\r\n[html]\r\ntype=html\r\nlabel_title=label_title\r\n"),
        text("info\\topic.xml",
             "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
             "<topic><name>Тема</name><html file=\"t1.htm\"/></topic>\r\n</root>\r\n"),
        text("info\\header.html", "<html><body>"),
        text("info\\item.html", "<a href=\"%s*%d\">%s</a>"),
        text("info\\footer.html", "</body></html>"),
        text("info\\t1.htm", "<p>Страница <a href=\"$info*0\">темы</a> <img src=\"pic.png\"></p>"),
        {"info\\pic.png", QByteArray("\x89PNG")},
        text("test\\header.htm", "<html>"),
        text("test\\footer.htm", "</html>"),
        text("test\\before.htm", "<p>Тест</p>"),
        text("test\\title.htm", "<h1>Тест</h1>"),
        text("test\\q.htm", "<p><quest></p>"),
        text("test\\t.xml",
             "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
             "<LISTDATA title=\"title.htm\" template=\"q.htm\" rep_title=\"title.htm\" rep_body=\"q.htm\">\r\n"
             "<q><QUESTBLOCK1><TEXT>Вопрос</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>да</text><text>нет</text>"
             "</QUESTBLOCK2></q>\r\n</LISTDATA>\r\n"),
        text("content\\journal.htm", "<table><insert></table>"),
    };
}

// Compares names exactly and case-sensitively. A match is overwritten in place, so member order
// stays stable; otherwise the file is appended.
void replace(std::vector<CourseFile>& files, const CourseFile& file) {
    for (CourseFile& f : files)
        if (f.name == file.name) {
            f = file;
            return;
        }
    files.push_back(file);
}

// A correct course exits with 0 and prints nothing but the summary line.
TEST(CheckTest, CleanCoursePrintsOnlyTheSummary) {
    QTemporaryDir dir;
    writeArchive(dir.path(), cleanCourse());
    const CheckRun run = check({dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(run.out.toStdString(), "zorvan-check: файлов проверено: 18, ошибок: 0, предупреждений: 0\n");
}

// One of each mistake, and the exact lines an author gets for them.
std::vector<CourseFile> brokenCourse() {
    // Starts from the clean course so that each mistake below is one change, and each change
    // yields the lines listed in the next test.
    std::vector<CourseFile> files = cleanCourse();
    replace(files, text("options.txt",
                        "dir_info=info\\\r\ndir_test=test\\\r\ndir_journal=J\r\ncolor_true=#00FF00\r\n"
                        "color_false=#FF0000\r\ncolor_text=#zz0000\r\ntimer=10\r\ncount_test=5;1\r\n"
                        "file_test=test\\t.xml;test\\broken.xml\r\ntype_test=1;1\r\ncolour_true=#00FF00\r\n"
                        "before_test = test\\before.htm\r\n"));
    // The trailing numbers are the file's line numbers, and the expected struct_main findings cite
    // them.
    replace(files, text("struct_main.txt",
                        "[frm]\r\n"                       // 1
                        "type=form\r\n"                   // 2
                        "[but_a]\r\n"                     // 3
                        "type=buton\r\n"                  // 4 unknown type
                        "[but_b]\r\n"                     // 5
                        "type=button\r\n"                 // 6
                        "captoin=Далее\r\n"               // 7 unknown key
                        "action=goto*7\r\n"               // 8 no such page
                        "[lbl]\r\n"                       // 9
                        "type=label\r\n"                  // 10
                        "master=but_b\r\n"                // 11 not a container
                        "[view]\r\n"                      // 12
                        "type=html\r\n"                   // 13
                        "label_title=lbl_late\r\n"        // 14 created later
                        "link_tree=nothing\r\n"           // 15 no such object
                        "load=info\\missing.htm\r\n"      // 16 no such file
                        "[lbl_late]\r\n"                  // 17
                        "type=label\r\n"                  // 18
                        "[hk]\r\n"                        // 19
                        "type=hot_key\r\n"                // 20
                        "k1=Ctrl+Foo*go_info\r\n"         // 21 no key
                        "[but_b]\r\n"                     // 22 duplicate name
                        "type=button\r\n"                 // 23 repeated key
                        "[sp]\r\n"                        // 24
                        "type=sp_button\r\n"              // 25
                        "down=maybe\r\n"                  // 26 not a boolean
                        "group=abc\r\n"                   // 27 not a number
                        "action=html_load*view\r\n"       // 28 too few arguments
                        "[sp2]\r\n"                       // 29
                        "type=sp_button\r\n"              // 30
                        "font=Arial*big\r\n"              // 31 bad font
                        "action=frobnicate//go_info\r\n"  // 32 unknown command
                        "[sp3]\r\n"                       // 33
                        "type=sp_button\r\n"              // 34
                        "action=info*5//go_memra\r\n"));  // 35 no topic 5; go_memra never runs
    // An empty file has no sections at all, and the finding is reported without a line number.
    replace(files, text("struct_other.txt", ""));
    // The file has a section, but none of type form, which gives a different file-level error than
    // the empty file above.
    replace(files, text("struct_show.txt", "[top]\r\ntype=panel\r\n"));
    replace(files, text("info\\topic.xml",
                        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
                        "<topic><name>Тема</name><html file=\"t1.htm\"/></topic>\r\n"
                        "<topic format=\"_wide\"><name>Вторая</name><html file=\"t2.htm\"/></topic>\r\n</root>\r\n"));
    replace(files, text("info\\t1.htm",
                        "<p>Страница\r\n<a href=\"$info*0\">темы</a>\r\n<img src=\"img/none.png\">\r\n"
                        "<a href=\"$go_nowhere\">?</a></p>"));
    // Stored as raw UTF-8 bytes, bypassing the codec, so the checker reports the wrong encoding.
    replace(files, {"test\\title.htm", QString("<h1>Тест</h1>").toUtf8()});
    replace(files, text("test\\t.xml",
                        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                        "<LISTDATA title=\"title.htm\" template=\"q.htm\" rep_title=\"title.htm\" rep_body=\"absentbody.htm\">\r\n"
                        "<q><QUESTBLOCK1><TEXT>Первый</TEXT></QUESTBLOCK1></q>\r\n"
                        "<q><QUESTBLOCK1><TEXT>Второй</TEXT></QUESTBLOCK1><QUESTBLOCK2><text>да</text></QUESTBLOCK2>\r\n"
                        "<RIGHTANSWER separ=\";\">$5один</RIGHTANSWER><TEXTFN>absent.htm</TEXTFN></q>\r\n"
                        "</LISTDATA>\r\n"));
    replace(files, text("test\\broken.xml", "<LISTDATA><q></LISTDATA>"));
    // Raw bytes under a capitalised name; its only finding is the one about case.
    replace(files, {"Info\\Pic2.png", QByteArray("\x89PNG")});
    return files;
}

// The findings come sorted by file name in byte order, so Info\Pic2.png precedes info\..., and
// within a file by line number. Counting the list gives 34 findings, 4 of them warnings, hence
// errors 30 in the summary; any error makes the exit code 1.
TEST(CheckTest, BrokenCourseGivesEveryMistakeWithFileAndLine) {
    QTemporaryDir dir;
    writeArchive(dir.path(), brokenCourse());
    const CheckRun run = check({dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList expected{
        "Info\\Pic2.png: error: имя хранится в архиве с заглавными буквами; поиск по имени его никогда не найдёт (упакуйте курс заново zorvan-pack)",
        "info\\t1.htm:3: error: ссылка на img/none.png: файл не найден ни в архиве, ни рядом с ним",
        "info\\t1.htm:4: error: команду go_nowhere не выполняет ни движок, ни главное окно",
        "info\\topic.xml:4: error: файл info\\item_wide.html не найден ни в архиве, ни рядом с ним",
        "info\\topic.xml:4: error: файл info\\t2.htm не найден ни в архиве, ни рядом с ним",
        "options.txt:6: error: color_text=#zz0000: \"#zz0000\" не является допустимым значением цвета",
        "options.txt:11: warning: неизвестная настройка colour_true (может быть, color_true?)",
        "options.txt:12: error: пробелы вокруг имени «before_test »: программа это имя не найдёт",
        "struct_main.txt:4: error: объект but_a: неизвестный тип buton (может быть, button?)",
        "struct_main.txt:7: error: тип button не знает ключа captoin (может быть, caption?)",
        "struct_main.txt:8: error: goto*7: такой страницы нет; есть 1, 2, 3, 4",
        "struct_main.txt:11: error: объект lbl не будет создан: but_b (тип button) не может быть родителем",
        "struct_main.txt:14: error: label_title=lbl_late: объект создаётся позже, чем view, и ключ его не найдёт; опишите lbl_late раньше",
        "struct_main.txt:15: error: link_tree=nothing: объекта с таким именем нет",
        "struct_main.txt:16: error: load=info\\missing.htm: файл не найден ни в архиве, ни рядом с ним",
        "struct_main.txt:21: error: горячая клавиша Ctrl+Foo не даёт никакой клавиши",
        "struct_main.txt:22: error: объект but_b описан второй раз (первый в строке 5); ключи разделов сольются",
        "struct_main.txt:23: warning: ключ type повторён в but_b; читается первое значение (строка 6)",
        "struct_main.txt:26: warning: down=maybe: не 1, 0, true или false; действует умолчание 0",
        "struct_main.txt:27: error: group=abc: \"abc\" не является целым числом",
        "struct_main.txt:28: error: html_load: нужно аргументов не меньше 2, а дано 1",
        "struct_main.txt:31: error: font=Arial*big: \"big\" не является целым числом",
        "struct_main.txt:32: error: команду frobnicate не выполняет ни движок, ни главное окно",
        "struct_main.txt:35: error: info*5: у темы 5 нет такой страницы в topic.xml",
        "struct_main.txt:35: warning: команды после info не выполняются: окно выполняет только первую переданную ему команду",
        "struct_other.txt: error: в файле нет ни одного раздела",
        "struct_show.txt: error: в файле нет раздела формы (type=form)",
        "test\\broken.xml:1: error: Ошибка в XML-документе: закрывающий тег не совпадает с открывающим (строка 1)",
        "test\\t.xml:2: error: файл test\\absentbody.htm не найден ни в архиве, ни рядом с ним",
        "test\\t.xml:2: error: тест просит 5 вопросов, а в файле их 2: файл не даст ни одного",
        "test\\t.xml:3: error: вопрос 1: нет QUESTBLOCK2",
        "test\\t.xml:4: error: файл test\\absent.htm не найден ни в архиве, ни рядом с ним",
        "test\\t.xml:4: error: вопрос 2: правильный ответ $5один задаёт режим $5, а программа знает только $1 (список)",
        "test\\title.htm:1: error: файл сохранён в UTF-8, а программа читает тексты курса в Windows-1251",
        "zorvan-check: файлов проверено: 19, ошибок: 30, предупреждений: 4",
    };
    // Compares the whole of standard output exactly, with each line ending in a newline.
    EXPECT_EQ(run.out.toStdString(), expected.join(u'\n').toStdString() + "\n");
}

// Runs the same broken course twice. With --json, standard output holds only the array and the
// summary goes to standard error, so the array is one entry shorter than the text lines.
TEST(CheckTest, JsonListsTheSameFindings) {
    QTemporaryDir dir;
    writeArchive(dir.path(), brokenCourse());
    const CheckRun text = check({dir.path()});
    const CheckRun json = check({dir.path(), "--json"});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(list.size(), lines.size() - 1);  // the summary goes to standard error
    const QJsonObject first = list.first().toObject();
    const int line = first["line"].toInt();
    // A missing or zero line means a file-level finding, printed without ":line". The first
    // finding here, Info\Pic2.png, takes that branch.
    const QString where = first["file"].toString() + (line > 0 ? QStringLiteral(":%1").arg(line) : QString());
    EXPECT_EQ(QStringLiteral("%1: %2: %3").arg(where, first["severity"].toString(), first["message"].toString()),
              lines.first());
    // The summary still appears, only on the other stream.
    EXPECT_TRUE(json.err.startsWith(QStringLiteral("zorvan-check: файлов проверено")));
}

// Exit code 2 marks a course that cannot be read at all: first a folder that does not exist, then
// an interface.dat that is not an archive. In the second case the message must name the file.
TEST(CheckTest, UnreadableCourseExitsWithTwo) {
    QTemporaryDir dir;
    EXPECT_EQ(check({dir.filePath("absent")}).exitCode, 2);
    test::writeFile(dir.filePath("interface.dat"), "not an archive at all");
    const CheckRun run = check({dir.path()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("interface.dat"))) << run.err.toStdString();
}

// The course shipped in the source tree must exit with 0 and print a single line, the summary.
TEST(CheckTest, DemoCourseChecksClean) {
    const CheckRun run = check({QStringLiteral(ZORVAN_SOURCE_DIR "/courses/demo")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 1) << run.out.toStdString();
}

// The typed-answer comparison of grading, on its table of cases.
TEST(CheckTest, AnswerTellsRightAndWrong) {
    // args are what follows "answer": the right answer, the typed answer, then optionally --separ
    // with a separator; right is the expected verdict.
    struct Case {
        QStringList args;
        bool right;
    };
    // From the cases, letter case and spaces, outer and inner, do not matter. A $1 list with
    // pieces split by commas is right when all its pieces fall in one #-separated alternative, so
    // "дуб, клён" fails because its two pieces sit in different alternatives. Guillemets around a
    // piece still match. "$1a;b" needs --separ ";" to split on semicolons, and an empty answer is
    // wrong.
    const Case cases[] = {
        {{"Москва", " моСКва "}, true},
        {{"Москва", "мос ква"}, true},
        {{"Москва", "Питер"}, false},
        {{"$1берёза,дуб#клён", "Дуб, берёза"}, true},
        {{"$1берёза,дуб#клён", "«дуб»"}, true},
        {{"$1берёза,дуб#клён", "клён"}, true},
        {{"$1берёза,дуб#клён", "дуб, клён"}, false},
        {{"$1a;b", "b;a", "--separ", ";"}, true},
        {{"$1a;b", "b;a"}, false},
        {{"Москва", ""}, false},
    };
    // Each case is a separate process; exit code 0 means right and 1 means wrong.
    for (const Case& c : cases) {
        const CheckRun run = check(QStringList{"answer"} + c.args);
        EXPECT_EQ(run.exitCode, c.right ? 0 : 1) << c.args.join(" | ").toStdString() << "\n" << run.out.toStdString();
    }
}

// The trace splits the answer on the comma, shows each alternative's pieces in brackets, and marks
// every answer piece as equal or absent. Neither alternative holds both дуб and клён, so neither
// accepts it.
TEST(CheckTest, AnswerShowsWhichPiecesMatchedWhichAlternative) {
    const CheckRun run = check({"answer", "$1берёза,дуб#клён", "дуб, клён"});
    EXPECT_EQ(run.out.toStdString(),
              "правильный ответ: «$1берёза,дуб#клён»\n"
              "«дуб, клён»: неверно\n"
              "  список через «,»; части ответа: дуб | клён\n"
              "  вариант 1 [берёза | дуб]: не принимает\n"
              "    «дуб» = «дуб»\n"
              "    «клён» — нет в варианте\n"
              "  вариант 2 [клён]: не принимает\n"
              "    «дуб» — нет в варианте\n"
              "    «клён» = «клён»\n");
}

// docs/reference.md is the checker's reference output, so it never drifts
// from the tables the program runs on.
TEST(CheckTest, ReferenceDocumentMatchesTheProgramsTables) {
    // The reference mode prints the document from the program's own tables, and the test compares
    // it with docs/reference.md character for character after decoding the file as UTF-8.
    const CheckRun run = check({"reference"});
    ASSERT_EQ(run.exitCode, 0);
    QFile file(QStringLiteral(ZORVAN_SOURCE_DIR "/docs/reference.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "docs/reference.md is missing; create it with: "
                                                   "cmake --build build --target reference";
    EXPECT_TRUE(QString::fromUtf8(file.readAll()) == run.out)
        << "docs/reference.md differs from the program's tables; regenerate it with: "
           "cmake --build build --target reference";
}

}  // namespace
