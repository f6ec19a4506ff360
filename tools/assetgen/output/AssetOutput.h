#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "output/ResourceIndex.h"

class Canvas;
class ContactSheet;

// Where generated resources go: a root folder laid out in the game's resource search-path
// folders ("imgs_480_800/game/mouse", "fonts", "sound/sounds", "xml", "res", ...). Every file
// written through here is listed in the resource index, which writeIndex() saves as
// "res/file_list.json". All functions may be called from several threads at once.
//
// Adding a module: write `void generateSomething(AssetOutput& out)` in its own .cpp in the
// folder of tools/assetgen/ for what it draws (monsters/, battle/, menus/, ui/, sound/, fonts/,
// strings/) and register it there with `ASSETGEN_MODULE(generateSomething);` (from
// AssetRegistry.h). The build picks up every .cpp below tools/assetgen/; main runs every
// registered module, each on one worker thread, so a module must not share mutable state with
// another. Includes name the folder from tools/assetgen/, e.g. "draw/Canvas.h".
// Inside a module:
//   - loose files: out.writeFile("sound/sounds", "arrow.wav", bytes);
//   - loose images: draw on a Canvas (draw/Canvas.h), then
//     out.writeImage("imgs_480_800/game", "gold.png", canvas);
//     a ".jpg" name is written as JPEG, anything else as PNG;
//   - sheet frames: SheetBuilder sheet(out, "imgs_480_800/game/mouse", "mouse");
//     sheet.add("mouseRun01.png", std::move(canvas)); ... sheet.finish();  (output/SheetBuilder.h)
//   - text with the shipped fonts (Latin and CJK): ShippedFonts::createLayout (fonts/ShippedFonts.h);
//   - shared colours and the outline/shading look: draw/Palette.h.
// Randomness must come from a fixed seed; nothing may depend on time, threads or map order.
// A bare file or frame name used twice is an error that fails the run.
class AssetOutput {
  public:
    // Writes under rootDir; an empty rootDir draws and indexes but writes nothing.
    explicit AssetOutput(std::string rootDir);

    // Also hand every image to this review collector (a plain link; may be null).
    void setReview(ContactSheet* review);

    // Writes bytes to rootDir/dir/name and lists name as a loose file.
    void writeFile(const std::string& dir, const std::string& name, const std::string& bytes);
    // Encodes the canvas by the name's extension, writes it and lists it as a loose file.
    // group names its review sheet when it is on none of the monster, archer, icon or button
    // sheets (default: the image's folder).
    void writeImage(const std::string& dir, const std::string& name, const Canvas& canvas,
                    const std::string& group = "");
    // Lists a sheet frame whose sheet is plistName + imageName (written separately).
    void addFrame(const std::string& frameName, const std::string& plistName, const std::string& imageName);
    // Hands an image to the review collector, if any, with group as its fallback review sheet.
    void review(const std::string& group, const std::string& name, const Canvas& canvas);
    // Records a failure; the run then exits with an error after writing what it could.
    void fail(const std::string& message);

    // Writes "res/file_list.json"; call once after every module has run.
    void writeIndex();
    // Failures recorded so far, one message each.
    std::vector<std::string> failures() const;
    // The review group of an image in dir: the first folder below "imgs_480_800/game/",
    // otherwise the last folder of dir.
    static std::string defaultGroup(const std::string& dir);

  private:
    void writeBytes(const std::string& dir, const std::string& name, const std::string& bytes);

    std::string root;
    ContactSheet* reviewSheet = nullptr;
    mutable std::mutex lock;  // guards index, reviewSheet and errors
    ResourceIndex index;
    std::vector<std::string> errors;
};
