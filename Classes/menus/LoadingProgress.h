#pragma once

// The count of a loading screen: textures answered so far out of the textures requested, and the
// percentage the screen shows for it. The shown value runs one texture ahead ((loaded + 1) / total,
// truncated), so it reaches 100 on the second-to-last texture; it never shows more than 100.
class LoadingProgress {
  public:
    explicit LoadingProgress(int total) : totalCount(total) {}

    // One more texture answered; true when that was the last one.
    bool addLoaded();
    int getLoaded() const { return loadedCount; }
    int getTotal() const { return totalCount; }
    bool isDone() const { return loadedCount >= totalCount; }
    // Percent to show, 0..100.
    int shownPercent() const;

  private:
    int loadedCount = 0;
    int totalCount;
};
