#pragma once

// The browser build's answers where the desktop host's do not fit a web page. Installed on top of the
// desktop host's methods (analytics, the social service and its profile in the save folder stay the
// desktop's):
//   showInterstitial   answered as closed at once, with a log line (the page shows no ads)
//   buyItem            refused: a card says the web build has no store; nothing is credited
class WebHost {
  public:
    // Registers the two methods over the desktop host's; false when the registry refused one (logged).
    static bool registerOverrides();
};
