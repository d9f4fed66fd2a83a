// All that a window needs for drawing, in one include.
#pragma once

#include "client/ui/icons.h"
#include "client/ui/palette.h"
#include "client/ui/popup_guard.h"
#include "client/ui/ui_draw.h"
#include "client/ui/ui_fonts.h"
#include "client/ui/ui_scale.h"
#include "client/ui/widgets.h"
#include "platform/core/format.h"
#include "platform/gui/gui.h"
