#include "tests/wine/x_bell.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/wine/wine_session.h"

// Last: Xlib defines None, Bool and Status as macros.
#include <X11/XKBlib.h>

BellListener listenForBells() {
  std::string name;
  for (const std::string &setting : wineEnvironment())
    if (setting.rfind("DISPLAY=", 0) == 0) name = setting.substr(8);
  Display *display = XOpenDisplay(name.c_str());
  if (display == nullptr) {
    ADD_FAILURE() << "cannot open the session's display [" << name << "]";
    return {nullptr, 0};
  }
  int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
    ADD_FAILURE() << "the display [" << name << "] has no XKB extension";
    XCloseDisplay(display);
    return {nullptr, 0};
  }
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(display, False);
  return {display, event};
}

int bellsHeard(BellListener *listener) {
  auto *display = static_cast<Display *>(listener->display);
  if (display == nullptr) return -1;
  // The round trip brings every event of a request that the server took
  // before it: the programs have ended, and their requests went before.
  XSync(display, False);
  int bells = 0;
  while (XPending(display) > 0) {
    XkbEvent event;
    XNextEvent(display, &event.core);
    bells += event.type == listener->xkbEvent && event.any.xkb_type == XkbBellNotify;
  }
  return bells;
}

void stopListening(BellListener *listener) {
  if (listener->display != nullptr) XCloseDisplay(static_cast<Display *>(listener->display));
  listener->display = nullptr;
}
