/*
 * Holds a window description as INI-style text, with one bracketed section per control giving its
 * type, place and size, plus an action, caption or check where given.
 */
#include "support/SearchWindow.h"

namespace zv::test {

// Only rb_all carries check=1, and ed_find and but_find share one action.
const char* const kSearchWindowDescription = R"([frm_find]
type=form
caption=Поиск

[ed_find]
type=edit_box
left=10
top=10
width=300
height=24
action=work_find

[but_find]
type=sp_button
left=320
top=10
width=80
height=24
caption=Поиск
action=work_find

[rb_curent]
type=r_button
left=10
top=40
width=90
height=20

[rb_all]
type=r_button
left=100
top=40
width=90
height=20
check=1

[rb_info]
type=r_button
left=190
top=40
width=90
height=20

[rb_memra]
type=r_button
left=280
top=40
width=90
height=20

[progress]
type=progress_bar
left=10
top=70
width=300
height=12

[tree_rez]
type=tree
left=10
top=90
width=400
height=300
action=show
)";

}  // namespace zv::test
