/*
 * Collects the game's title and links from the build settings once, at construction, and picks the
 * store link that suits the device.
 */
#include "app/app.h"

namespace quorble {

App::App(EngineType engineType, const DeviceConfig& device, const BuildSettings& settings,
         platform::System& system)
    : name(titleOf(engineType)),
      tobrikUrl(settings.text("links.tobrikUrl")),
      fbUrl(settings.text("links.fbUrl")),
      fbGameUrl(settings.text("links.fbGameUrl")),
      twitterUrl(settings.text("links.twitterUrl")),
      rateAppUrl(settings.text("links.rateAppUrl")),
      rateAppUrlAndroid(settings.text("links.rateAppUrlAndroid")),
      rateAppUrlAmazon(settings.text("links.rateAppUrlAmazon")),
      appStoreUrl(settings.text("links.appStoreUrl")),
      googlePlayUrl(settings.text("links.googlePlayUrl")),
      amazonUrl(settings.text("links.amazonUrl")),
      device_(device),
      system_(system) {}

const std::string& App::getAppStoreUrl() const {
    // Amazon is asked about first, so its answer holds whatever isAndroid says. Any device that is
    // neither gets the App Store's link.
    if (device_.isAmazonStore()) {
        return amazonUrl;
    }
    return device_.isAndroid() ? googlePlayUrl : appStoreUrl;
}

// Unlike getAppStoreUrl, this has no fallback: a device that fits none of the three cases opens
// nothing.
void App::openRateAppPage() const {
    if (device_.isAmazonStore()) {
        system_.openUrl(rateAppUrlAmazon);
    } else if (device_.isiOS()) {
        system_.openUrl(rateAppUrl);
    } else if (device_.isAndroid()) {
        system_.openUrl(rateAppUrlAndroid);
    }
}

} // namespace quorble
