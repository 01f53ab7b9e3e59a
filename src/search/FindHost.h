#pragma once
// What the search window needs of the main window: the course folder, the
// topic on view, the "but_info" / "but_memra" buttons of its working screen,
// opening a topic's page, and finding text in the page on view.
#include <QString>

namespace zv {

class FindHost {
public:
    virtual ~FindHost() = default;

    // The option dir_info, put directly in front of topic.xml and page names.
    virtual QString InfoFolder() const = 0;
    // The topic on view, as the text it was opened with.
    virtual QString CurrentTopicText() const = 0;
    virtual bool IsButtonDown(const QString& name) = 0;
    virtual void PressButton(const QString& name) = 0;
    // Open the theory / summary page of a topic (numbered from 0) on the working screen.
    virtual bool OpenInfoPage(const QString& topic) = 0;
    virtual bool OpenMemraPage(const QString& topic) = 0;
    // The page view's FindText: on from the caret, then once from the top; a hit is selected.
    virtual bool FindInPage(const QString& text) = 0;
};

}  // namespace zv
