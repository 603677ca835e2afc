/*
 * Settles the device's facts once in the constructor and derives from them the size of the content
 * area and the pixel density thresholds. The methods only compute from the constant members, so
 * their answers never change for one object.
 */
#include "app/device-config.h"

#include <string_view>
#include <utility>

namespace quorble {

namespace {

constexpr int SMALL_ANDROID_HEIGHT = 1024;
constexpr double THRESHOLD_2X = 1.5;
constexpr double IOS_THRESHOLD_4X = 3;
constexpr double OTHER_THRESHOLD_4X = 2.5;

bool isIosModel(std::string_view model) {
    return model == "iPhone" || model == "iPhone Simulator" || model == "iPad" || model == "iPad Simulator";
}

// A 640 by 960 screen has the ratio 1.5 and gets 384 by 512. One of 640 by 1136 is taller and gets
// 400 by 600, and one of 750 by 1334 gets 512 by 640.
platform::Size iosContentSize(double aspectRatio, int pixelWidth) {
    if (aspectRatio <= 1.5) {
        return {384, 512};
    }
    if (pixelWidth <= 640) {
        return {400, 600};
    }
    return {512, 640};
}

platform::Size otherContentSize(int pixelWidth) {
    if (pixelWidth <= 320) {
        return {384, 512};
    }
    if (pixelWidth <= 480) {
        return {340, 640};
    }
    if (pixelWidth <= 540) {
        return {400, 600};
    }
    return {400, 640};
}

} // namespace

// Members are initialized in the order of their declaration. The sizes and the model must
// therefore stay declared before the ratio and `iOS`, which read the members because the texts in
// `facts` have been moved away. A width of 0 gives the ratio 0 in place of a division by zero.
DeviceConfig::DeviceConfig(platform::DeviceFacts facts)
    : model(std::move(facts.model)),
      platform(std::move(facts.platform)),
      environment(std::move(facts.environment)),
      targetAppStore(std::move(facts.targetAppStore)),
      pixelWidth(facts.pixelWidth),
      pixelHeight(facts.pixelHeight),
      aspectRatio(pixelWidth > 0 ? static_cast<double>(pixelHeight) / pixelWidth : 0),
      iOS(isIosModel(model)) {}

bool DeviceConfig::isSmallAndroidDevice() const {
    return isAndroid() && pixelHeight < SMALL_ANDROID_HEIGHT;
}

platform::ContentConfig DeviceConfig::contentConfig() const {
    const bool isIosFamily = iOS || isiOS();
    const auto size = isIosFamily ? iosContentSize(aspectRatio, pixelWidth) : otherContentSize(pixelWidth);
    return {.width = size.width,
            .height = size.height,
            .threshold2x = THRESHOLD_2X,
            .threshold4x = isIosFamily ? IOS_THRESHOLD_4X : OTHER_THRESHOLD_4X};
}

} // namespace quorble
