#pragma once

#include <string>
#include <vector>

#include "content/games/tracing/tracing_board.h"
#include "content/level/level_builder.h"
#include "content/props/palette.h"

namespace orvessa::content {

inline constexpr char kTracingGameId[] = "tracing";

/// What every tracing level has: a board on which its figures are traced one after another, the hand's pointer, and
/// an astronaut in a meadow who watches. The level is won when the last figure is traced.
class TracingLevel : public LevelBuilder {
 public:
  struct Options {
    std::vector<tracing::Figure> figures;
    std::string goal;  ///< The goal's key, and the voice-over "tracing/goal_<goal>".
    std::string music = "tracing_meadow";
    Sky sky = Sky::Day();
    Palette palette = Palette::Meadow();
    tracing::TraceStyle style;
  };

  TracingLevel(SceneObject& root, const Options& options);

  /// The figures in order, as their inputs see them.
  const std::vector<tracing::TracingFigure>& Figures() const { return figures_; }

 private:
  void AddMeadow(const Options& options);
  void AddBoard(const Options& options);

  std::vector<tracing::TracingFigure> figures_;
  Ref<SceneObject> board_;
};

}  // namespace orvessa::content
