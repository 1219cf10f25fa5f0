#pragma once
// Compiles the stage files. A stage is Stages/<Name>.stage.yaml: its settings,
// a legend of characters and its maps drawn as rows of characters, top row
// first, so that the file shows the field as it is played. The items map sets
// the field's size; every other map lies on it, and one drawn with fewer rows
// covers the bottom rows, the rest being empty. Shared orders,
// tuning and scene lists are named by asset path; a spawn mask may be drawn
// in place or named, as Stages/Masks/<Mask>.mask.yaml holding `rows`.
//
// Each stage becomes the StageData asset Stages/<Name> and, when it draws a
// layout, the StageLayoutData asset Stages/Layouts/<Name> and, in the layout
// bundle, the object template that its `base` names, as <Name>. A stage that breaks
// the field's rules is refused at the line, and column, of the fault.

#include <memory>

#include "producer.h"

namespace content_compiler::stages {

inline constexpr const char* kStagesPrefix = "Stages/";
inline constexpr const char* kStageSuffix = ".stage.yaml";
inline constexpr const char* kMaskSuffix = ".mask.yaml";
// The bundle the field's layout layer loads its layout objects from.
inline constexpr const char* kLayoutBundle = "stagelayout";
// The item the legend's 'dustbox' stands on its cell, where the dust box layer reads it.
inline constexpr const char* kDustBoxItem = "Game/Items/DustBox/DustBox";
// The widest and tallest field a stage may draw.
inline constexpr int kMaxStageCells = 32;

std::unique_ptr<Producer> MakeStageProducer();

}  // namespace content_compiler::stages
