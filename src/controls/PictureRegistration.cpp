/*
 * Builds and registers the control-class entries for the image, gif and pic kinds. Each entry
 * pairs a factory with a key table; every key names how its value is read and the setter that
 * applies it to the control. Only the image class wires a click. Registration ends by handing the
 * engine ShowEnlargedPicture as its picture window.
 */
#include "controls/PictureRegistration.h"

#include "controls/PictureHelpers.h"
#include "controls/SkGif.h"
#include "controls/SkHtml.h"
#include "controls/SkImage.h"
#include "controls/SkPic.h"
#include "engine/KeySetters.h"

#include <QMenu>

namespace zv {
namespace {

// Percent in the description, a factor in the control.
template <double TSkImage::*bound>
void setScaleBound(TSkImage& image, int percent) {
    // The division is done in double. Examples: a max_scale of 250 stores 2.5, and 33 stores 0.33
    // rather than 0.
    image.*bound = percent / 100.0;
}

void moveWindowFromImage(TSkImage& image, bool on, TSkStract& engine) {
    // A false value does nothing, so it never removes a move handler that an earlier key
    // installed.
    if (on) engine.window().InstallMoveHandler(&image);
}

ControlClass imageClass() {
    ControlClass cls = ControlOf<ObjectKind::Image>(createOn<TSkImage>);
    cls.wire = WireClick<TSkImage>(&TSkImage::clicked);
    cls.keys = KeysOf<TSkImage>()
                   .add("action", read::Text{}, setActionText<TSkImage>)
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("load", read::Text{}, loadQuietly<TSkImage, &TSkImage::LoadPicture>)
                   .add("scale", read::Boolean{false}, &TSkImage::SetScale)
                   .add("max_scale", read::Integer{}, setScaleBound<&TSkImage::maxScale>)
                   .add("min_scale", read::Integer{}, setScaleBound<&TSkImage::minScale>)
                   .add("menu", read::ObjectAs<ObjectKind::PopMenu, QMenu>{}, &TSkImage::SetPopupMenu)
                   .add("center", read::Boolean{false}, [](TSkImage& i, bool on) { i.center = on; })
                   .add("move", read::Boolean{false}, moveWindowFromImage)
                   .table();
    return cls;
}

ControlClass gifClass() {
    ControlClass cls = ControlOf<ObjectKind::Gif>(createOn<TSkGif>);
    cls.keys = KeysOf<TSkGif>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("load", read::Text{}, loadQuietly<TSkGif, &TSkGif::LoadGif>)
                   .table();
    return cls;
}

ControlClass picClass() {
    ControlClass cls = ControlOf<ObjectKind::Pic>(createOn<TSkPic>);
    cls.keys = KeysOf<TSkPic>()
                   .add("anchor", read::Placement{}, placeOnly)
                   .add("skin", read::Skin{}, themeObjectOnly)
                   .table();
    return cls;
}

}  // namespace

void RegisterPictureTypes() {
    RegisterControlClass(ObjectKind::Image, imageClass());
    RegisterControlClass(ObjectKind::Gif, gifClass());
    RegisterControlClass(ObjectKind::Pic, picClass());
    // Opening the picture window then runs a modal TfrmViewPic over the active window.
    SetPictureWindow(ShowEnlargedPicture);
}

}  // namespace zv
