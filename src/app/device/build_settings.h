#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace orvessa::app {

/// What an operator sets for a build, in data/text/build_settings.json.
struct BuildSettings {
  std::string versionName;
  std::string analyticsApiKey;  ///< 32 lower-case hexadecimal digits.
  std::string videoHostToken;
  bool developmentBuild = false;  ///< Offers the developers' console commands.
  /// The operator's pages and mailbox.
  std::string privacyTherapistsUrl, privacyPatientsUrl, termsTherapistsUrl, termsPatientsUrl, supportEmail;

  /// Read once. A missing or broken file is logged and leaves every setting empty.
  static const BuildSettings& Get();
};
BOOST_DESCRIBE_STRUCT(BuildSettings, (),
                      (versionName, analyticsApiKey, videoHostToken, developmentBuild, privacyTherapistsUrl,
                       privacyPatientsUrl, termsTherapistsUrl, termsPatientsUrl, supportEmail))

}  // namespace orvessa::app
