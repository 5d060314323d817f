/*
 * Writes the ridge runs as plans for BuildSideJumpLevel, with the ground and ledge strings aligned
 * so that characters at the same index share one column.
 */
#include "content/games/side_jump/levels.h"

#include "content/games/side_jump/side_jump_level.h"

namespace orvessa::content {

// The gaps widen from one column (5 m, at index 6) to two (10 m, at 12 and 13).
void BuildFirstJumps(SceneObject& root) {
  BuildSideJumpLevel(root, {.ground = "===*==_===*=__===*==F=",
                            .above = "                      ",
                            .goal = {.key = "sidejump_first", .voiceOver = "sidejump/jump_the_gaps"},
                            .teach = [](Script& intro, bool leftHand) { TeachPinch(intro, leftHand, "Index"); }});
}

void BuildCrystalRun(SceneObject& root) {
  BuildSideJumpLevel(root, {.ground = "==*=_==b==*_=__=========__=*=_==b=*=====*===F=",
                            .above = "               --*   -*-           -*-        ",
                            .goal = {.key = "sidejump_crystals", .voiceOver = "sidejump/collect_crystals"},
                            .teach = [](Script& intro, bool leftHand) { TeachPinch(intro, leftHand, "Middle"); }});
}

// Each ledge starts farther from its pad than the last: the pads at columns 3, 16 and 32 serve
// ledges that begin at 4, 18 and 35.
void BuildBouncePads(SceneObject& root) {
  BuildSideJumpLevel(root, {.ground = "===t=====__==*==t=====b==__==*==t=====F=",
                            .above = "    -*-           -*-              -*-  ",
                            .sky = Sky::Sunset(),
                            .goal = {.key = "sidejump_bounce", .voiceOver = "sidejump/bounce_high"}});
}

// Here both ledges begin right after their pad, 15 to 16 and 32 to 33.
void BuildHighRoad(SceneObject& root) {
  BuildSideJumpLevel(root, {.ground = "==*==__==b==*==t====__==*==b====t====__=*==F=",
                            .above = "                -*-              -*-         ",
                            .sky = Sky::Aurora(),
                            .goal = {.key = "sidejump_high", .voiceOver = "sidejump/long_run"}});
}

}  // namespace orvessa::content
