#include "TestCourse.h"

#include "platform/core/Codec.h"
#include "support/Files.h"
#include "support/SearchWindow.h"


namespace zv::test {
namespace {

void write(const QString& folder, const QString& relative, QString text) {
    writeFile(folder + u'/' + relative, codec::encode(text.replace(u'\n', QStringLiteral("\r\n"))));
}

const char* const kOptions = R"(dir_info=info\
dir_test=test\
dir_journal=ZorvanTest
before_test=test\before.htm
color_true=#C0FFC0
color_false=#FFC0C0
color_text=#000000
timer=0
count_test=2
file_test=test\q.xml
type_test=5
)";

// Two typed questions; their answers are "один" and "два".
const char* const kTestFile =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<LISTDATA template=\"q.htm\" rep_body=\"q_rep.htm\">"
    "<Q><QUESTBLOCK1><TEXT>Первый</TEXT></QUESTBLOCK1><QUESTBLOCK2/><RIGHTANSWER>один</RIGHTANSWER></Q>"
    "<Q><QUESTBLOCK1><TEXT>Второй</TEXT></QUESTBLOCK1><QUESTBLOCK2/><RIGHTANSWER>два</RIGHTANSWER></Q>"
    "</LISTDATA>\n";
const char* const kQuestionTemplate = R"(<p><quest></p><input type="text" id="<id_textfield>" title="<quest>">)";
const char* const kReportTemplate = R"(<p><quest></p><input type="text" inputparam1 need="<need>" title="<quest>">)";
const char* const kJournalTemplate = "<html><body><table><insert></table></body></html>";
const char* const kProgress = R"([frm_progress]
type=form
caption=Подождите
[progress]
type=progress_bar
left=10
top=10
width=200
height=16
)";

// No blanks between topics: every child node of root takes a topic number.
const char* const kTopicXml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
    "<topic><name>Первая тема</name><html file=\"t0.htm\"/>"
    "<memra_name>Первый конспект</memra_name><memra html=\"m0.htm\"/></topic>"
    "<topic><name>Вторая тема</name><html file=\"t1.htm\"/></topic>"
    "<topic/>"
    "<topic format=\"_x\"><name>Четвёртая тема</name><html file=\"t3.htm\"/>"
    "<memra_name>Четвёртый конспект</memra_name><memra html=\"m3.htm\"/></topic>"
    "</root>\n";

const char* const kMain = R"([frm_main]
type=form
caption=Тестовый курс

[lbl_start]
type=label
left=10
top=10
width=200
height=20
caption=Начало
)";

const char* const kOther = R"([frm_other]
type=form

[lbl_other]
type=label
left=10
top=10
width=200
height=20
caption=Другая страница
)";

const char* const kShow = R"([frm_show]
type=form

[menu_html]
type=pop_menu
caption=Копировать;Печать
action=html_copy*html;print

[panel_div0]
type=panel
left=0
top=0
width=600
height=40

[label_title]
type=label
master=panel_div0
left=300
top=10
width=290
height=20

[but_go_info]
type=sp_button
master=panel_div0
left=0
top=0
width=60
height=30
caption=К списку
action=go_back

[but_go_prev]
type=sp_button
master=panel_div0
left=60
top=0
width=30
height=30
action=go_prev

[but_go_next]
type=sp_button
master=panel_div0
left=90
top=0
width=30
height=30
action=go_next

[but_info_go_memra]
visible=0
type=sp_button
master=panel_div0
left=120
top=0
width=80
height=30
action=go_to_memra

[but_memra_go_info]
visible=0
type=sp_button
master=panel_div0
left=200
top=0
width=80
height=30
action=go_to_info

[but_info]
type=sp_button
left=0
top=40
width=80
height=30
caption=Теория
group=1
down=1
action=go_info

[but_memra]
type=sp_button
left=80
top=40
width=80
height=30
caption=Конспекты
group=1
action=go_memra

[but_examen]
type=sp_button
left=160
top=40
width=80
height=30
caption=Тест
group=1
action=test_go

[but_find]
type=sp_button
left=240
top=40
width=60
height=30
action=go_to_find

[but_go_home]
type=sp_button
left=300
top=40
width=60
height=30
action=show_main

[but_diary]
type=sp_button
left=360
top=40
width=60
height=30
action=go_diary

[but_print]
type=sp_button
left=420
top=40
width=60
height=30
action=print

[label_timer]
visible=0
type=label
left=480
top=40
width=100
height=20

[but_test_go]
visible=0
type=sp_button
left=600
top=0
width=80
height=30
action=go_examen

[but_test_examen]
visible=0
type=sp_button
left=600
top=30
width=80
height=30
action=test_examen

[but_rep_test]
visible=0
type=sp_button
left=600
top=60
width=80
height=30
action=test_rep

[but_no_test]
visible=0
type=sp_button
left=600
top=90
width=80
height=30
action=test_go

[tree]
type=tree
left=600
top=120
width=88
height=300
load=lists\toc.txt
action=html_load*html*insert

[html]
type=html
left=0
top=80
width=600
height=300
link_tree=tree
)";

const char* const kToc = "Темы\n\tПервая;info\\t0.htm\n\t\tКонспект;info\\m0.htm\n\tВторая;info\\t1.htm\n"
                         "\tЧетвёртая;info\\t3.htm\n\t\tКонспект;info\\m3.htm\n";

const char* const kRead = R"([frm_read]
type=form
caption=Чтение

[html]
type=html
align=client
)";

QString page(const QString& title) {
    return QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>\n").arg(title);
}

}  // namespace

void WriteTestCourse(const QString& folder) {
    write(folder, "options.txt", kOptions);
    write(folder, "struct_main.txt", kMain);
    write(folder, "struct_other.txt", kOther);
    write(folder, "struct_show.txt", kShow);
    write(folder, "struct_read.txt", kRead);
    write(folder, "struct_searching.txt", kSearchWindowDescription);
    write(folder, "info/topic.xml", kTopicXml);
    write(folder, "lists/toc.txt", kToc);
    write(folder, "info/header.html", "<html><head><title>Список</title></head><body><ul>\n");
    write(folder, "info/item.html", "<li><a href=\"%s*%d\">%s</a></li>\n");
    write(folder, "info/item_x.html", "<li class=\"x\"><a href=\"%s*%d\">%s</a></li>\n");
    // Tall enough to scroll, so a saved list position shows.
    write(folder, "info/footer.html", "</ul><div style=\"height:4000px\"></div></body></html>\n");
    for (const TopicPages& topic : kTopics) {
        if (*topic.theoryFile) write(folder, QStringLiteral("info/") + topic.theoryFile, page(topic.title));
        if (*topic.summaryFile) write(folder, QStringLiteral("info/") + topic.summaryFile, page(topic.summaryTitle));
    }
    write(folder, "test/before.htm", page("Перед тестом"));
    write(folder, "struct_progress.txt", kProgress);
    write(folder, "test/header.htm", "<html><body>");
    write(folder, "test/footer.htm", "</body></html>");
    write(folder, "test/q.xml", kTestFile);
    write(folder, "test/q.htm", kQuestionTemplate);
    write(folder, "test/q_rep.htm", kReportTemplate);
    write(folder, "content/Journal.htm", kJournalTemplate);
}

}  // namespace zv::test
