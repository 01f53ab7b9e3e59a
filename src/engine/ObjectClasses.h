/*
 * Maps each object kind to the control class behind it at compile time: ClassOfKind<K>::type names
 * the class and ClassOf<K> is its short alias. The classes are only declared, not defined, so code
 * can name a pointer to the right class without including any control header. The macro writes one
 * explicit specialization per kind and is undefined straight after, so includers never see it.
 */
#pragma once
// The class behind each typed list, so typed finders and object-name keys can
// hand out the right pointer without the engine seeing the control classes.
#include "engine/TypeTable.h"

namespace zv {

class TSkButton;
class TSkSpeedButton;
class TSkPanel;
class TParentPanel;
class TSkHtml;
class TSkSplitter;
class TSkLabel;
class TSkTrackBar;
class TSkTree;
class TSkTreeEx;
class TSkFlash;
class TSkMedia;
class TSkListBox;
class TTeScrollBox;
class TSkImage;
class TSkPopMenu;
class TSkGif;
class TSkEditBox;
class TSkCheckBox;
class TSkRadioButton;
class TSkProgressBar;
class TSkComboBox;
class TListImg;
class TSkPic;
class TSkGrid;
class TskHtmlGrid;
class TSkSpinEdit;
class TskDiagram;

// Only declared, never defined, so asking ClassOf for a kind that has no specialization below
// fails to compile rather than yielding a wrong type.
template <ObjectKind K>
struct ClassOfKind;

#define ZV_OBJECT_CLASS(KIND, CLASS)       \
    template <>                            \
    struct ClassOfKind<ObjectKind::KIND> { \
        using type = CLASS;                \
    };
ZV_OBJECT_CLASS(Button, TSkButton)
ZV_OBJECT_CLASS(SpButton, TSkSpeedButton)
ZV_OBJECT_CLASS(Panel, TSkPanel)
ZV_OBJECT_CLASS(ParentPanel, TParentPanel)
ZV_OBJECT_CLASS(Html, TSkHtml)
ZV_OBJECT_CLASS(Split, TSkSplitter)
ZV_OBJECT_CLASS(Label, TSkLabel)
ZV_OBJECT_CLASS(TrackBar, TSkTrackBar)
ZV_OBJECT_CLASS(Tree, TSkTree)
ZV_OBJECT_CLASS(TreeEx, TSkTreeEx)
ZV_OBJECT_CLASS(Flash, TSkFlash)
ZV_OBJECT_CLASS(Media, TSkMedia)
ZV_OBJECT_CLASS(ListBox, TSkListBox)
ZV_OBJECT_CLASS(ScrollBox, TTeScrollBox)
ZV_OBJECT_CLASS(Image, TSkImage)
ZV_OBJECT_CLASS(PopMenu, TSkPopMenu)
ZV_OBJECT_CLASS(Gif, TSkGif)
ZV_OBJECT_CLASS(EditBox, TSkEditBox)
ZV_OBJECT_CLASS(CheckBox, TSkCheckBox)
ZV_OBJECT_CLASS(RButton, TSkRadioButton)
ZV_OBJECT_CLASS(ProgressBar, TSkProgressBar)
ZV_OBJECT_CLASS(ComboBox, TSkComboBox)
ZV_OBJECT_CLASS(ListImg, TListImg)
ZV_OBJECT_CLASS(Pic, TSkPic)
ZV_OBJECT_CLASS(Grid, TSkGrid)
ZV_OBJECT_CLASS(HtmlGrid, TskHtmlGrid)
ZV_OBJECT_CLASS(SpinEdit, TSkSpinEdit)
ZV_OBJECT_CLASS(Diagram, TskDiagram)
#undef ZV_OBJECT_CLASS

template <ObjectKind K>
using ClassOf = typename ClassOfKind<K>::type;

}  // namespace zv
