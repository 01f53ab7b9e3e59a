/*
 * Registers the flash and media control classes: how each is built, how its actions reach the
 * engine, and which description keys it reads and what each key calls on the control.
 */
#include "media/MediaRegistration.h"

#include "archive/Paths.h"
#include "controls/SkTrackBar.h"
#include "engine/KeyReaders.h"
#include "media/SkFlash.h"
#include "media/SkMedia.h"

namespace zv {
namespace {

template <class Player>
void wireOwnAction(QObject* object, TSkStract& engine) {
    // The engine is captured by reference, so it must outlive the control whose actions it runs.
    static_cast<Player*>(object)->OnAction = [&engine](const RHelpAction& record) { engine.ExecAction(record); };
}

// key load: the movie AbsolutePath(value) from its first frame, playing.
void loadFromStart(TSkFlash& flash, const QString& name) {
    flash.LoadMovie(AbsolutePath(name));
    flash.GotoFrame(1);
    flash.Play();
}

ControlClass flashClass() {
    // The window and name passed to the creator are unused; the player is a child of its parent
    // widget.
    ControlClass cls = ControlOf<ObjectKind::Flash>([](QWidget* parent, QWidget*, const QString&) {
        return new TSkFlash(parent);
    });
    cls.wire = wireOwnAction<TSkFlash>;
    cls.keys = KeysOf<TSkFlash>()
                   .add("anchor", read::Placement{}, [](TSkFlash& f, const AnchorSpec& a) { ApplyAnchor(f, a); })
                   .add("track_bar", read::Object<ObjectKind::TrackBar>{}, &TSkFlash::LinkTrackBar)
                   .add("loop", read::Boolean{false}, &TSkFlash::SetLoop)
                   .add("load", read::FileName{}, loadFromStart)
                   .table();
    return cls;
}

ControlClass mediaClass() {
    // Owned by the window; the control that holds it is where video shows.
    ControlClass cls = ControlOf<ObjectKind::Media>([](QWidget* parent, QWidget* window, const QString&) {
        // The window is the QObject parent, and the parent widget becomes the display where a
        // video widget appears.
        return new TSkMedia(window, parent);
    });
    cls.wire = wireOwnAction<TSkMedia>;
    // The load value is joined to ProgramFolder() as it stands; the anchor value is read and then
    // ignored.
    cls.keys = KeysOf<TSkMedia>()
                   // Nothing to place: the holder is invisible.
                   .add("anchor", read::Placement{}, [](TSkMedia&, const AnchorSpec&) {})
                   .add("load", read::FileName{},
                        [](TSkMedia& m, const QString& v) { m.LoadMedia(ProgramFolder() + v); })
                   .add("track_bar", read::Object<ObjectKind::TrackBar>{}, &TSkMedia::LinkTrackBar)
                   .table();
    return cls;
}

}  // namespace

void RegisterMediaTypes() {
    RegisterControlClass(ObjectKind::Flash, flashClass());
    RegisterControlClass(ObjectKind::Media, mediaClass());
}

}  // namespace zv
