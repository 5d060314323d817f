/*
 * Gives compile-time names to the texts that usage reports are made of: events, screens, user
 * properties and level parameters. The struct has no state and is used without an instance. The
 * groups follow the screens and flows of the app. A constant may be renamed in code alone, while
 * changing its text splits the recorded figures into an old and a new series.
 */
#pragma once

namespace orvessa::app {

/// The names under which usage is reported. Dashboards depend on the exact texts, odd ones included.
/// System events are lower snake case, user actions lower kebab case and screen names lower camel case.
struct AnalyticsKeys {
  // System events.
  static constexpr const char* AppStartedEventKey = "app_started";
  // StartEventKey in these names says nothing about the text: the closing and finishing events
  // carry it as well.
  static constexpr const char* OpenScreenStartEventKey = "open_screen";
  static constexpr const char* CloseScreenStartEventKey = "close_screen";
  static constexpr const char* StartExperienceStartEventKey = "start_experience";
  static constexpr const char* FinishExperienceStartEventKey = "finish_experience";
  static constexpr const char* ShowFeedbackStartEventKey = "show_feedback";
  static constexpr const char* ShowInstructionStartEventKey = "show_instruction";
  static constexpr const char* UserMigrationEventKey = "user_migration";
  static constexpr const char* MaintenanceModeEventKey = "maintenance_mode";
  // The constant says Bypass and the text "bypassed", whereas the version event below uses the
  // longer form in both.
  static constexpr const char* MaintenanceModeBypassEventKey = "maintenance_mode_bypassed";
  static constexpr const char* VersionUpdateRequiredEventKey = "version_update_required";
  static constexpr const char* VersionUpdateRequiredBypassedEventKey = "version_update_required_bypassed";
  // The text has an "fb" that the constant lacks, here and in the hiding event.
  static constexpr const char* ShowPlayerInViewEventKey = "show_fb_player_in_view";
  static constexpr const char* HidePlayerInViewEventKey = "hide_fb_player_in_view";
  static constexpr const char* AddPatient = "add_patient";
  // This event and the next are in kebab case, so a filter for snake case misses them among the
  // system events.
  static constexpr const char* AppIntroPanelViewed = "app-intro-panel-viewed";
  // The text starts with the plural "games", unlike the constant.
  static constexpr const char* GameParamChanged = "games-param-changed";

  // Login and sign-up screens.
  static constexpr const char* LoginPasswordReset = "login-password-reset";
  // Failure and success are events of their own, not one event with a status.
  static constexpr const char* LoginFailed = "login-failed";
  static constexpr const char* LoginCompleted = "login-completed";
  static constexpr const char* SignupSkip = "signup-skip";
  static constexpr const char* SignupCompleted = "signup-completed";
  static constexpr const char* SignupFailed = "signup-failed";
  static constexpr const char* SignupVerificationResend = "signup-verification-resend";
  // This text extends the one above, so a match by prefix would count failures among the resends.
  static constexpr const char* SignupVerificationResendFailed = "signup-verification-resend-failed";

  // Terms and privacy screens.
  static constexpr const char* TermsScrolled = "terms-scrolled";
  static constexpr const char* TermsApproved = "terms-approved";
  static constexpr const char* TermsContinue = "terms-continue";
  // The same three steps as for the terms, under texts of their own, so that the two documents can
  // be told apart.
  static constexpr const char* PrivacyPolicyScrolled = "privacy-policy-scrolled";
  static constexpr const char* PrivacyPolicyApproved = "privacy-policy-approved";
  static constexpr const char* PrivacyPolicyContinue = "privacy-policy-continue";

  // Settings and debug screens.
  static constexpr const char* SettingsAudioMusic = "settings-audio-music";
  static constexpr const char* SettingsAudioSfx = "settings-audio-sfx";
  static constexpr const char* SettingsAudioVoiceover = "settings-audio-voiceover";
  static constexpr const char* SettingsLanguageChanged = "settings-language-changed";
  // The text shortens to "vo" what the audio setting above spells out as "voiceover".
  static constexpr const char* SettingsVOGenderChanged = "settings-vo-gender-changed";
  static constexpr const char* SettingsGraphicsChanged = "settings-graphics-changed";
  static constexpr const char* SettingsDeleteUser = "settings-delete-user";
  static constexpr const char* SettingsLogin = "settings-login";
  static constexpr const char* SettingsLogout = "settings-logout";
  static constexpr const char* SettingsSignup = "settings-signup";
  // The texts that begin with "settings-allow-" name the switch but not its new position, so the
  // name alone doesn't tell on from off.
  static constexpr const char* SettingsAllowCrashReporting = "settings-allow-crash-reporting";
  static constexpr const char* SettingsAllowMultiPerson = "settings-allow-multi-person";
  static constexpr const char* SettingsAllowLocalStorage = "settings-allow-local-storage";
  static constexpr const char* SettingsAllowDataRecording = "settings-allow-data-recording";
  // The text goes on with "-auth", which the constant leaves out.
  static constexpr const char* SettingsAllowBioMetric = "settings-allow-biometric-auth";
  static constexpr const char* SettingsCreateRecoveryKey = "settings-create-recovery-key";
  // The attempt, its success and its failure share this beginning. Compare whole texts, or the
  // outcomes are counted as further attempts.
  static constexpr const char* SettingsCreateRecoveryTryRecover = "settings-create-recovery-try-recover";
  static constexpr const char* SettingsCreateRecoveryTryRecoverSuccess = "settings-create-recovery-try-recover-success";
  static constexpr const char* SettingsCreateRecoveryTryRecoverFail = "settings-create-recovery-try-recover-fail";
  static constexpr const char* SettingsUserIDCopy = "settings-userid-copy";
  static constexpr const char* SettingsTerms = "settings-terms";
  static constexpr const char* SettingsPolicy = "settings-policy";
  static constexpr const char* SettingsContactUs = "settings-contact-us";
  static constexpr const char* SettingsAppIntro = "settings-app-intro";
  static constexpr const char* SettingsGamifiedAppIntro = "settings-gamified-app-intro";
  static constexpr const char* SettingsStartOnboarding = "settings-start-onboarding";
  static constexpr const char* SettingsOpenDebugScreen = "settings-open-debug-screen";
  // The one text in this group without the "settings-" prefix, so a filter on that prefix leaves
  // it out.
  static constexpr const char* DebugScreenClearData = "debug-screen-clear-data";

  // Patient detail screen.
  static constexpr const char* PatientDelete = "patient-delete";
  static constexpr const char* PatientDeactivate = "patient-deactivate";
  static constexpr const char* PatientActivate = "patient-activate";
  // "patient-edit" is also the beginning of "patient-edit-therapy" further down, which is a
  // different event.
  static constexpr const char* PatientEdit = "patient-edit";
  static constexpr const char* PatientSave = "patient-save";
  static constexpr const char* PatientGenderSelected = "patient-gender-selected";
  static constexpr const char* PatientDominantHandSelected = "patient-dominant-hand-selected";
  static constexpr const char* PatientDiagnosticsSelected = "patient-diagnostics-selected";
  static constexpr const char* PatientStudyCaseEnabled = "patient-study-case-enabled";
  // Like the sign-up resend, this extends the text of the plain event, "patient-save".
  static constexpr const char* PatientSaveFailed = "patient-save-failed";
  static constexpr const char* PatientReferralCreate = "patient-referral-create";
  static constexpr const char* PatientReferralCopy = "patient-referral-copy";
  static constexpr const char* PatientIDCopy = "patient-id-copy";
  static constexpr const char* PatientStartSession = "patient-start-session";
  static constexpr const char* PatientEndSession = "patient-end-session";
  // Unlike the editor's own events below, this doesn't begin with "patient-therapy-".
  static constexpr const char* PatientEditTherapy = "patient-edit-therapy";

  // Therapy-plan editor and its pickers.
  static constexpr const char* PatientTherapySave = "patient-therapy-save";
  static constexpr const char* PatientTherapySaveFailed = "patient-therapy-save-failed";
  static constexpr const char* PatientTherapyCancel = "patient-therapy-cancel";
  static constexpr const char* PatientTherapySkillsOpen = "patient-therapy-skills-open";
  static constexpr const char* PatientTherapySkillToggled = "patient-therapy-skill-toggled";
  static constexpr const char* PatientTherapySkillsDone = "patient-therapy-skills-done";
  static constexpr const char* PatientTherapyGamesOpen = "patient-therapy-games-open";
  // One letter separates two families: "patient-therapy-game-" covers the toggles and the
  // parameter, and "patient-therapy-games-" covers open, done and reset.
  static constexpr const char* PatientTherapyGameToggled = "patient-therapy-game-toggled";
  static constexpr const char* PatientTherapyGameModeToggled = "patient-therapy-game-mode-toggled";
  // Distinct from "games-param-changed" among the system events, so a change of parameter in a
  // plan has its own name.
  static constexpr const char* PatientTherapyGameParamChanged = "patient-therapy-game-param-changed";
  static constexpr const char* PatientTherapyGamesDone = "patient-therapy-games-done";
  static constexpr const char* PatientTherapyGamesReset = "patient-therapy-games-reset";
  static constexpr const char* PatientTherapyDurationChanged = "patient-therapy-duration-changed";
  static constexpr const char* PatientTherapyMinDifficultyChanged = "patient-therapy-min-difficulty-changed";

  // Guest sessions.
  static constexpr const char* StartGuestSession = "start-guest-session";
  // Guest sessions "stop" with the verb in front, while patient sessions "end" with the verb after
  // "patient".
  static constexpr const char* StopGuestSession = "stop-guest-session";

  // Game screens.
  static constexpr const char* GamesAboutPopup = "games-about-popup";
  static constexpr const char* GamesPreferencesPopup = "games-preferences-popup";
  // The plural "games-" belongs to this group, and the in-level settings below use the singular
  // "game-settings-".
  static constexpr const char* GameLevelFocusChanged = "games-level-focus-changed";

  // Result screen and in-level settings.
  static constexpr const char* ResultScreenShowMetrics = "result-screen-show-metrics";
  static constexpr const char* ResultScreenNext = "result-screen-next";
  static constexpr const char* ResultScreenReplay = "result-screen-replay";
  static constexpr const char* ResultScreenClose = "result-screen-close";
  static constexpr const char* ResultScreenUserFeeling = "result-screen-user-feeling";
  static constexpr const char* GameSettingsCloseLevel = "game-settings-close-level";
  static constexpr const char* GameSettingsShow = "game-settings-show";
  static constexpr const char* GameSettingsHide = "game-settings-hide";
  static constexpr const char* GameSettingsToggleCamera = "game-settings-toggle-camera";

  // Therapist onboarding tour.
  static constexpr const char* OnboardingUseCaseStarted = "onboarding-use-case-started";
  static constexpr const char* OnboardingUseCaseFinished = "onboarding-use-case-finished";
  // Skipping has no "use-case" in its text, so a filter on "onboarding-use-case-" sees starts and
  // finishes only.
  static constexpr const char* OnboardingSkip = "onboarding-skip";

  // Missions.
  static constexpr const char* UserMissionUnSelected = "user-mission-un-selected";

  // Screen names. The two activity-result names are crossed on purpose.
  static constexpr const char* LevelResultScreen = "levelActivityResult";
  // UserResultScreen reports "patientActivityResult", and PatientResultScreen reports
  // "userActivityResult". Straightening them would swap the figures of the two screens from that
  // day on.
  static constexpr const char* UserResultScreen = "patientActivityResult";
  static constexpr const char* PatientResultScreen = "userActivityResult";
  static constexpr const char* PatientDetailScreen = "patientDetail";
  static constexpr const char* PatientsListScreen = "patientsList";
  // The text ends in "Detail", as for the patient screen, though the constant doesn't show it.
  static constexpr const char* StatisticsScreen = "statisticsDetail";
  static constexpr const char* InsightsScreen = "insights";
  static constexpr const char* ActivityLogScreen = "activityLog";
  static constexpr const char* TherapyPlan = "therapyPlan";
  // Only the ending tells this from "therapyPlan", so screens have to be compared by the whole
  // name.
  static constexpr const char* TherapyPlanDetails = "therapyPlanDetails";
  static constexpr const char* HomeScreen = "home";

  // User properties.
  static constexpr const char* RoleUserPropertyKey = "role";
  // The text reads "builder_number", not "build_number" as the constant suggests.
  static constexpr const char* BuildNumber = "builder_number";
  static constexpr const char* PlayingAsPatient = "as_patient";
  // The constant speaks of an analytics id, which the text "patient_id" doesn't reveal to a reader
  // of the reports.
  static constexpr const char* PatientAnalyticsId = "patient_id";

  // Level property keys.
  static constexpr const char* ParamLevelId = "levelId";
  // Level and game mode each have an id and an index, under separate keys. These keys are in camel
  // case, unlike the user properties above.
  static constexpr const char* ParamLevelIndex = "levelIndex";
  static constexpr const char* ParamLevelVersion = "levelVersion";
  static constexpr const char* ParamGameModeId = "gameModeId";
  static constexpr const char* ParamGameModeIndex = "gameModeIndex";
  // Holds an id like ParamLevelId and ParamGameModeId, though only the text says so.
  static constexpr const char* ParamGame = "gameId";
  static constexpr const char* ParamIsDailyMission = "isDailyMission";
  // The text has no "level" in it, so another parameter named "status" in the same event would
  // collide with it.
  static constexpr const char* ParamLevelFinishStatus = "status";
};

}  // namespace orvessa::app
