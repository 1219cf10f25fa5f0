/*
 * A button's web address goes through the platform installed at that moment, and the desktop one
 * ignores an empty address.
 */
#include "framework/platform_hooks.h"

#include "framework/platform/platform.h"

namespace CorvatApp {

void OpenURL::Run() {
  Platform::Current().OpenUrl(urlNameForAndroid);
}

void OpenURL::Describe(engine::Describer<OpenURL>& d) {
  d.Field("urlNameForIOS", &OpenURL::urlNameForIOS);
  d.Field("urlNameForAndroid", &OpenURL::urlNameForAndroid);
  d.Operation("Run", &OpenURL::Run);
}

}  // namespace CorvatApp
