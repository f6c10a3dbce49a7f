#pragma once
// What the program readies once its first frame is shown, on the loop's turns
// after it while the customer types at sign-in, so that the screens met next
// do not wait for it, each part on a turn of its own (the renderer's line of
// parts) so that a frame waits for one part at most: the time zone, then the
// calendars home's first date reads (ICU's data, some milliseconds each the
// first time), then the screens' fonts, a part of one font a turn (the
// letters' glyphs in the interface's language, for the fonts most texts are
// set in), then their images, one a turn.
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/render/Renderer.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/WAWapp.h"

inline void readyFirstScreens() {
    auto& renderer = kv::render::Renderer::Current();
    renderer.prepare([] { DateExtender::prepareTimeZone(); });
    renderer.prepare([] { DateExtender::prepareCalendars(); });
    renderer.prepareFonts(WAWapp::ScreenFonts(), WAWapp::MostDrawnFonts(), Extender::isEnglishInterface());
    renderer.prepareImages(WAWapp::ScreenImages());
}
