/*
 * Fixes the text ids of the metrics and sorts them into lists: those a graph may show, the
 * absolute measures and the one-sided parts. The functions of MetricsHelper search these lists by
 * text, and its tables of versions and shared texts are keyed by the same constants. An id that is
 * both supported and unmeasurable is not graphed, because IsGraphable asks for presence in one
 * list and absence from the other. A new constant has version 0, counts as a score and stays off
 * the graphs until it is entered in those lists and tables.
 */
#pragma once

#include <array>
#include <string_view>

/// The ids under which metrics are stored with results. They are compared as exact texts: never correct a spelling.
namespace orvessa::missions::MetricId {

// The constant and its text differ here: the text ends in cognitive, and that of
// MG_GLIDING_METRIC_PERFORMANCE_MOTION in physical. Look for stored records by the text, not by
// the constant's name.
inline constexpr char MG_GLIDING_METRIC_PERFORMANCE_FULL_SEQUENCING[] = "gliding_performance_cognitive";
inline constexpr char MG_GLIDING_METRIC_QUALITY[] = "gliding_quality";
// Versioned and listed as supported, while climbing_endurance and hoverbike_endurance are neither.
// The three share a word, but nothing links them.
inline constexpr char MG_GLIDING_METRIC_ENDURANCE[] = "gliding_endurance";
inline constexpr char MG_GLIDING_METRIC_SHOULDER_ANGLE[] = "gliding_shoulder_angle";
inline constexpr char MG_GLIDING_METRIC_SEQUENCING[] = "gliding_sequencing";
inline constexpr char MG_GLIDING_METRIC_INHIBITION[] = "gliding_inhibition";
inline constexpr char MG_GLIDING_METRIC_MOTOR_CONTROL[] = "gliding_motor_control";
inline constexpr char MG_GLIDING_METRIC_PLANNING[] = "gliding_planning";
inline constexpr char MG_GLIDING_METRIC_PERFORMANCE_MOTION[] = "gliding_performance_physical";
// Absent from SupportedMetrics, so IsGraphable returns false for it although IsMeasurable returns
// true. Its text keeps the word metric, which the other gliding ids leave out.
inline constexpr char MG_GLIDING_METRIC_EXCESSIVE_BENT_TIME[] = "gliding_metric_excessive_bent_time";

// Stands in SupportedMetrics and in UnmeasurableMetrics. The second decides: IsGraphable returns
// false.
inline constexpr char MG_CLIMBING_METRIC_SPEED[] = "climbing_speed_absolute";
// At version 3 in kMetricVersions; a further change of its formula takes that entry to 4 and
// leaves this text alone.
inline constexpr char MG_CLIMBING_METRIC_BILATERAL_COORDINATION[] = "climbing_bilateral_coordination";
inline constexpr char MG_CLIMBING_METRIC_MOVEMENT_QUALITY[] = "climbing_movement_quality";
inline constexpr char MG_CLIMBING_METRIC_INHIBITION[] = "climbing_inhibition";
inline constexpr char MG_CLIMBING_METRIC_REACH_HEIGHT[] = "climbing_reach_height";
inline constexpr char MG_CLIMBING_METRIC_DISSOCIATED_MOVEMENT[] = "climbing_dissociated_movement";
inline constexpr char MG_CLIMBING_METRIC_ENDURANCE[] = "climbing_endurance";
// The text starts with mg_, unlike the other climbing ids. It does not show in the title key
// either: kSharedTexts gives this id the stem generic_movement_fluency, so the key is
// generic_movement_fluency_title.
inline constexpr char MG_CLIMBING_METRIC_FLUENCY[] = "mg_climbing_metric_fluency";

inline constexpr char MG_BOOTSHOVER_METRIC_BALANCE[] = "bootshover_balance";
inline constexpr char MG_BOOTSHOVER_MOTION_DISSOCIATION[] = "bootshover_motion_dissociation";
inline constexpr char MG_BOOTSHOVER_CATEGORIZATION[] = "bootshover_categorization";
// Also the text stem of MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN. Changing this text would move
// the title, subtitle and info keys of that id along with its own.
inline constexpr char MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM[] = "bootshover_motor_control_platform_mode";
inline constexpr char MG_BOOTSHOVER_METRIC_BODY_ATTENTION[] = "bootshover_body_attention";
inline constexpr char MG_BOOTSHOVER_METRIC_SPATIALORIENTATION[] = "bootshover_spatial_orientation";
inline constexpr char MG_BOOTSHOVER_METRIC_FLUENCY[] = "bootshover_fluency";
// Stored under its own id but described by the texts of the platform mode: its title key is
// bootshover_motor_control_platform_mode_title.
inline constexpr char MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN[] = "bootshover_motor_control_oxygen_mode";
inline constexpr char MG_BOOTSHOVER_METRIC_PLANNING[] = "bootshover_planning";

// Shares its title, subtitle, info and short label with the body attention ids of spaceship and
// bootshover, through the stem generic_body_attention. The ids stay separate, so a version or a
// place in SupportedMetrics has to be given to each by itself.
inline constexpr char MG_HOVERBIKE_METRIC_BODY_ATTENTION[] = "hoverbike_body_attention";
// From here to the end of the group the constants say GLIDERO and the texts say hoverbike. Lookups
// see the text alone.
inline constexpr char MG_GLIDERO_MOTOR_CONTROL[] = "hoverbike_motor_control";
inline constexpr char MG_GLIDERO_ENDURANCE[] = "hoverbike_endurance";
// Has version 1 but no place in SupportedMetrics: being versioned does not make an id graphable.
inline constexpr char MG_GLIDERO_BILATERAL_COORDINATION[] = "hoverbike_asymmetric_bilateral_coordination";
inline constexpr char MG_GLIDERO_MOTION_DISSOCIATION[] = "hoverbike_movement_dissociation";
inline constexpr char MG_GLIDERO_METRIC_FLUENCY[] = "hoverbike_fluency";

inline constexpr char MG_SPACESHIP_METRIC_BODY_ATTENTION[] = "spaceship_body_attention";
// At version 4, the highest in kMetricVersions.
inline constexpr char MG_SPACESHIP_METRIC_MIDLINE_QUALITY[] = "spaceship_midline_quality";
inline constexpr char MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION[] = "spaceship_visual_discrimination";
// The one spaceship id that SupportedMetrics leaves out, although it has a version.
inline constexpr char MG_SPACESHIP_METRIC_NUMBER_RECOGNITION[] = "spaceship_number_recognition";
inline constexpr char MG_SPACESHIP_METRIC_MIDLINE_REACH[] = "spaceship_midline_reach";
inline constexpr char MG_SPACESHIP_METRIC_MOTOR_CONTROL[] = "spaceship_motor_control";

inline constexpr char MG_SIDEJUMP_METRIC_PINCH_QUALITY[] = "sidejump_pinch_quality";
// The id above is a prefix of this text and of the next. Lookups compare whole texts, so none of
// the three is taken for another.
inline constexpr char MG_SIDEJUMP_METRIC_PINCH_QUALITY_INDEX[] = "sidejump_pinch_quality_index";
inline constexpr char MG_SIDEJUMP_METRIC_PINCH_QUALITY_MIDDLE[] = "sidejump_pinch_quality_middle";
inline constexpr char MG_SIDEJUMP_METRIC_FINGER_ISOLATION[] = "sidejump_finger_isolation";
// The text says hand_isolation, as does the one of the puzzlegame counterpart. Their versions are
// counted apart: 3 here and 1 there.
inline constexpr char MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION[] = "sidejump_hand_isolation";
inline constexpr char MG_SIDEJUMP_METRIC_TIMING[] = "sidejump_timing";
inline constexpr char MG_SIDEJUMP_METRIC_FLUENCY[] = "sidejump_fluency";

inline constexpr char MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION[] = "puzzlegame_hand_isolation";
// Like climbing_speed_absolute, it is supported and unmeasurable at once, so it is not graphed.
// The ending of the text has no effect; the entry in UnmeasurableMetrics does it.
inline constexpr char MG_PUZZLEGAME_METRIC_PACE[] = "puzzlegame_pace_absolute";
// Not in SupportedMetrics, and neither is puzzlegame_monitoring, whereas gliding_inhibition and
// climbing_inhibition are.
inline constexpr char MG_PUZZLEGAME_METRIC_INHIBITION[] = "puzzlegame_inhibition";
inline constexpr char MG_PUZZLEGAME_METRIC_TIMING[] = "puzzlegame_timing";
inline constexpr char MG_PUZZLEGAME_METRIC_FINGER_ISOLATION[] = "puzzlegame_finger_isolation";
inline constexpr char MG_PUZZLEGAME_METRIC_WORKING_MEMORY[] = "puzzlegame_workingmemory";
inline constexpr char MG_PUZZLEGAME_METRIC_MONITORING[] = "puzzlegame_monitoring";

// No graphmotor id is in SupportedMetrics, so IsGraphable returns false for the whole group.
// Smoothness is at version 2; self regulation, accuracy and start-end accuracy are at 1; time and
// the success ids give 0.
inline constexpr char MG_GRAPHMOTOR_METRIC_SELF_REGULATION[] = "graphmotor_self_regulation";
inline constexpr char MG_GRAPHMOTOR_METRIC_SMOOTHNESS[] = "graphmotor_smoothness";
inline constexpr char MG_GRAPHMOTOR_METRIC_START_END_ACCURACY[] = "graphmotor_start_end_accuracy";
inline constexpr char MG_GRAPHMOTOR_METRIC_ACCURACY[] = "graphmotor_accuracy";
inline constexpr char MG_GRAPHMOTOR_METRIC_TIME[] = "graphmotor_time";
inline constexpr char MG_GRAPHMOTOR_METRIC_SUCCESS_SHAPE[] = "graphmotor_success_shape";
inline constexpr char MG_GRAPHMOTOR_METRIC_SUCCESS_NUMBER[] = "graphmotor_success_number";
inline constexpr char MG_GRAPHMOTOR_METRIC_SUCCESS_LETTER[] = "graphmotor_success_letter";

// Its stem in kSharedTexts equals its own text, so KeyStem returns it without asking the metadata
// service.
inline constexpr char METRIC_TASK_COMPLETION[] = "metric_task_completion";

/// What the progress screens may graph, unless it is unmeasurable.
inline constexpr std::array<std::string_view, 46> SupportedMetrics{MG_GLIDING_METRIC_PERFORMANCE_FULL_SEQUENCING,
                                                                   MG_GLIDING_METRIC_QUALITY,
                                                                   MG_GLIDING_METRIC_ENDURANCE,
                                                                   MG_GLIDING_METRIC_SHOULDER_ANGLE,
                                                                   MG_GLIDING_METRIC_SEQUENCING,
                                                                   MG_GLIDING_METRIC_INHIBITION,
                                                                   MG_CLIMBING_METRIC_SPEED,
                                                                   MG_BOOTSHOVER_METRIC_BALANCE,
                                                                   MG_BOOTSHOVER_MOTION_DISSOCIATION,
                                                                   MG_BOOTSHOVER_CATEGORIZATION,
                                                                   MG_BOOTSHOVER_MOTOR_CONTROL_PLATFORM,
                                                                   MG_BOOTSHOVER_METRIC_BODY_ATTENTION,
                                                                   MG_HOVERBIKE_METRIC_BODY_ATTENTION,
                                                                   MG_SPACESHIP_METRIC_BODY_ATTENTION,
                                                                   MG_CLIMBING_METRIC_BILATERAL_COORDINATION,
                                                                   MG_CLIMBING_METRIC_MOVEMENT_QUALITY,
                                                                   MG_CLIMBING_METRIC_INHIBITION,
                                                                   MG_CLIMBING_METRIC_REACH_HEIGHT,
                                                                   MG_CLIMBING_METRIC_DISSOCIATED_MOVEMENT,
                                                                   MG_SPACESHIP_METRIC_MIDLINE_QUALITY,
                                                                   MG_SPACESHIP_METRIC_VISUAL_DISCRIMINATION,
                                                                   MG_SPACESHIP_METRIC_MIDLINE_REACH,
                                                                   MG_SPACESHIP_METRIC_MOTOR_CONTROL,
                                                                   MG_GLIDERO_MOTOR_CONTROL,
                                                                   MG_GLIDERO_MOTION_DISSOCIATION,
                                                                   MG_BOOTSHOVER_METRIC_SPATIALORIENTATION,
                                                                   MG_BOOTSHOVER_METRIC_FLUENCY,
                                                                   MG_BOOTSHOVER_METRIC_MOTOR_CONTROL_OXYGEN,
                                                                   MG_BOOTSHOVER_METRIC_PLANNING,
                                                                   MG_CLIMBING_METRIC_FLUENCY,
                                                                   MG_GLIDING_METRIC_MOTOR_CONTROL,
                                                                   MG_GLIDING_METRIC_PLANNING,
                                                                   MG_GLIDERO_METRIC_FLUENCY,
                                                                   MG_GLIDING_METRIC_PERFORMANCE_MOTION,
                                                                   MG_SIDEJUMP_METRIC_PINCH_QUALITY,
                                                                   MG_SIDEJUMP_METRIC_PINCH_QUALITY_INDEX,
                                                                   MG_SIDEJUMP_METRIC_PINCH_QUALITY_MIDDLE,
                                                                   MG_SIDEJUMP_METRIC_FINGER_ISOLATION,
                                                                   MG_SIDEJUMP_METRIC_HAND_MOVEMENT_DISOCIATION,
                                                                   MG_SIDEJUMP_METRIC_TIMING,
                                                                   MG_SIDEJUMP_METRIC_FLUENCY,
                                                                   MG_PUZZLEGAME_METRIC_HAND_MOVEMENT_DISSOCIATION,
                                                                   MG_PUZZLEGAME_METRIC_PACE,
                                                                   MG_PUZZLEGAME_METRIC_TIMING,
                                                                   MG_PUZZLEGAME_METRIC_FINGER_ISOLATION,
                                                                   MG_PUZZLEGAME_METRIC_WORKING_MEMORY};

/// Absolute measures, not scores: they enter no average and no graph.
inline constexpr std::array<std::string_view, 2> UnmeasurableMetrics{MG_PUZZLEGAME_METRIC_PACE,
                                                                     MG_CLIMBING_METRIC_SPEED};

/// The parts of a measure, one for each side, that its record lists before it, as the result card shows them. They are
/// no measures of their own: the same id stands for a side of any measure, so the progress screens show no trend of
/// them.
inline constexpr char METRIC_PART_LEFT[] = "metric_left";
// IsMeasurable returns true for the parts too, since they are not in UnmeasurableMetrics. Only
// IsPartOfMeasure tells a part from a score.
inline constexpr char METRIC_PART_RIGHT[] = "metric_right";
inline constexpr std::array<std::string_view, 2> PartMetrics{METRIC_PART_LEFT, METRIC_PART_RIGHT};

}  // namespace orvessa::missions::MetricId
