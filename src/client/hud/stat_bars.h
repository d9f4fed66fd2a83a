// The four bars beside the main bar: hit points, elite points, achievement points and experience.
#pragma once

#include "platform/core/rect.h"

namespace saltmere {

class Session;

// In the HUD's units. Their tooltips show even while a list is open.
void DrawHpBar(const Session& session, const Rect& r);
void DrawEliteBar(Session& session, const Rect& r);
void DrawAchievementBar(Session& session, const Rect& r);
void DrawXpBar(Session& session, const Rect& r);

}  // namespace saltmere
