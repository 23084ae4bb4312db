/*
 * Plans a file of cues for each sheet and a settings file for the mix. The samples are made only
 * when the plan calls the function given to it, so a faulty recipe shows up then and not during
 * planning. The cues' JSON serves as the recipe.
 */
#include "tools/content/sounds/Sounds.h"

#include "tools/content/build/Plan.h"
#include "tools/content/sounds/Synthesiser.h"

namespace content {
namespace {

void planSheet(Plan& plan, const Value& entry)
{
    entry.allowKeys({"file", "cues"});
    const Value cues = entry.required("cues");
    std::vector<std::string> outputs{entry.required("file").text() + ".acb"};
    // One streamed cue is enough for the sheet to need a second file.
    if (std::ranges::any_of(cues.items(), [](const Value& cue) { return cue["streamed"].flag(false); }))
        outputs.push_back(entry["file"].text() + ".awb");

    plan.add({entry.where(), outputs, cues.json(), [cues, count = outputs.size()] {
                  audio::CueSheet sheet;
                  for (const Value& cue : cues.items()) {
                      // Checked before synthesis, so a repeated id costs no work.
                      if (sheet.find(cue.required("id").integer()))
                          cue.fail("the sheet already has a cue with this id");
                      sheet.cues.push_back(synthesise(cue));
                  }
                  auto [cueFile, streamFile] = sheet.encode();
                  std::vector<std::string> files{std::move(cueFile), std::move(streamFile)};
                  // Encoding yields two files; without streamed cues the second is dropped, to
                  // match the outputs.
                  files.resize(count);
                  return files;
              }});
}

} // namespace

void planSounds(Plan& plan)
{
    plan.forEachDocument("sounds", [&](const Document& document) {
        document.root.allowKeys({"sheets", "mix"});
        for (const Value& sheet : document.root["sheets"].items())
            planSheet(plan, sheet);
        if (const Value mix = document.root["mix"]; !mix.isNull()) {
            mix.allowKeys({"file", "volume"});
            plan.addFile(mix.where(), mix.required("file").text(), audio::MixConfig{mix["volume"].real(1)}.encode());
        }
    });
}

} // namespace content
