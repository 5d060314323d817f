#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/drawing/graph_motor_controller.h"

namespace orvessa::games {

/// A catalogue of challenges from which the therapist's parameters choose.
class GraphMotorLevelConfiguration {
 public:
  virtual ~GraphMotorLevelConfiguration() = default;
  /// Those whose parameter weighs more than 0, in the catalogue's order; the first alone when none does.
  virtual std::vector<GraphMotorController::Entry> GetLevelEntries() const = 0;
  /// The parameter as a number; not-a-number for one that is no number.
  static float GetWeight(const std::string& key);
};

/// A catalogue whose items are the values of `T`, each chosen by a parameter of its own.
template <class T>
class GraphMotorLevelConfigurationOf : public GraphMotorLevelConfiguration {
 public:
  struct Entry {
    T type;
    GraphMotorController::Entry entry;
  };

  std::vector<Entry> entries;  ///< At least one.

  virtual const std::map<T, std::string>& GetKeys() const = 0;
  const std::vector<Entry>& GetEntries() const { return entries; }

  std::vector<GraphMotorController::Entry> GetLevelEntries() const override {
    std::vector<GraphMotorController::Entry> chosen;
    for (const Entry& item : entries) {
      const auto key = GetKeys().find(item.type);
      const float weight = key == GetKeys().end() ? 0 : GetWeight(key->second);
      if (!(weight > 0)) continue;
      chosen.push_back(item.entry);
      chosen.back().weight = weight;
    }
    if (chosen.empty() && !entries.empty()) {
      chosen.push_back(entries.front().entry);
      chosen.back().weight = 1;
    }
    return chosen;
  }
};

class GraphMotorShapeLevelConfiguration final : public GraphMotorLevelConfigurationOf<int> {
 public:
  enum Type {
    VerticalLine,
    HorizontalLine,
    Circle,
    Plus,
    Cross,
    Square,
    Triangle,
    DiagonalRightToLeft,
    DiagonalLeftToRight
  };
  const std::map<int, std::string>& GetKeys() const override;
};

class GraphMotorNumbersLevelConfiguration final : public GraphMotorLevelConfigurationOf<int> {
 public:
  enum Type { Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine };
  const std::map<int, std::string>& GetKeys() const override;
};

class GraphMotorHebrewLettersLevelConfiguration final : public GraphMotorLevelConfigurationOf<int> {
 public:
  /// In the alphabet's order, the final forms last.
  enum Type {
    Alef,
    Beit,
    Gimel,
    Dalet,
    Hey,
    Vav,
    Zain,
    Heit,
    Tet,
    Yod,
    Kaf,
    Lamed,
    Mem,
    Nun,
    Samech,
    Ain,
    Pey,
    Tsadi,
    Kof,
    Reish,
    Shin,
    Taf,
    KafSofit,
    MemSofit,
    NunSofit,
    PeySofit,
    TsadiSofit
  };
  static constexpr int kCount = 27;
  /// The suffix of each letter's parameter key, by `Type`.
  static const std::vector<std::string>& KeySuffixes();
  const std::map<int, std::string>& GetKeys() const override;
};

/// Gives the game its challenges when the level is created: a private copy of each model, with the guidance of the
/// level or of the parameters, the list repeated as often as asked, and the random-draw settings.
class GraphMotorControllerLoader final : public Component {
 public:
  static constexpr char kChallengeAmountKey[] = "key-mgsetting-graph-motor-general-challenge-amount";
  static constexpr char kFadedLineKey[] = "key-mgsetting-graph-motor-guidance-faded-line";
  static constexpr char kNextStepAidKey[] = "key-mgsetting-graph-motor-guidance-next-step-aid";

  Ref<GraphMotorController> controller;
  std::shared_ptr<const GraphMotorSpritesAsset> anchorAssetOverride;
  bool overrideEntries = true;
  std::vector<GraphMotorController::Entry> entries;  ///< Without a catalogue.
  std::shared_ptr<const GraphMotorLevelConfiguration> configurationAsset;
  std::shared_ptr<GraphMotorController::RandomParameters> randomParameters =
      std::make_shared<GraphMotorController::RandomParameters>();
  GraphMotorModel::GuidanceOverride guidanceOverride;  ///< The level's own, when its `overrideGuidance` is set.
  bool usePreferredChallengeAmount = false;
  int repeat = 1;

  void LoadFromConfiguration() { LoadFromEntriesList(configurationAsset->GetLevelEntries()); }
  void LoadFromEntries() { LoadFromEntriesList(entries); }
  void LoadFromEntriesList(const std::vector<GraphMotorController::Entry>& list);

 private:
  void OnCreate() override;
};

}  // namespace orvessa::games
