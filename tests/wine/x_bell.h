// The bells of the session's X display. Wine rings it for MessageBeep, and
// the XKB extension tells every client that asks.
#pragma once

struct BellListener {
  void *display;  // the Xlib Display, null when it could not be opened
  int xkbEvent;   // the XKB extension's event code
};

// Starts counting the display's bells; a test failure when it cannot.
BellListener listenForBells();

// The bells rung since listening began or since the last call.
int bellsHeard(BellListener *listener);

void stopListening(BellListener *listener);
