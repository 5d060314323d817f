#pragma once

#include <string>
#include <vector>

#include "missions/core/mission.h"
#include "requirements/requirement.h"

namespace orvessa::requirements {

/// Runs threads side by side, each a series of packs of missions. Met when every thread is through. A mission is shown
/// only while its pack runs; one that is hidden unfinished gets no OnEnd.
class MissionThreadsController : public ObjectiveRequirement {
 public:
  static constexpr Category kCategory = Category::Mission;

  enum class CompletionMode {
    Default,      ///< The pack waits for the mission.
    EndWithPack,  ///< The mission stops when the others have finished.
  };
  struct MissionInfo {
    Ref<missions::Mission> mission;
    CompletionMode completionMode = CompletionMode::Default;
    bool disabled = false;  ///< Shown with its pack, but never stepped.

    bool IsComplete() const {
      return disabled || completionMode == CompletionMode::EndWithPack || mission->DidFinish();
    }
  };
  struct MissionsPack {
    std::string title;
    std::vector<MissionInfo> missions;
    bool disabled = false;

    void SetShown(bool shown) const;
    void Step() const;
    bool IsComplete() const;
  };
  struct MissionsThread {
    std::string title;
    std::vector<MissionsPack> packs;
    bool disabled = false;
    int index = 0;  ///< Of the current pack.

    bool IsComplete() const { return disabled || index >= std::ssize(packs); }
  };

  std::vector<MissionsThread> missionsThreads;

  void OnStart() override;
  void OnUpdate() override;
  bool IsMet() override;
};

/// When the drawing games are played by touch, disables every mission of the threads that holds a feedback card.
class DisableFeedback : public MissionModifier {
 public:
  Ref<MissionThreadsController> masterController;

  void OnStart() override;
};

}  // namespace orvessa::requirements
