/*
 * Binds the credits components to type names: RegisterCreditsTypes adds each class to
 * engine::Types under a string equal to its class name.
 */
#include "framework/menus/credits/register_credits_types.h"

#include "engine/content/types.h"
#include "framework/menus/credits/credit_view.h"
#include "framework/menus/credits/ending_credit.h"

namespace CorvatApp {

void RegisterCreditsTypes() {
  using engine::Types;
  Types::AddComponent<CreditView>("CreditView");
  Types::AddComponent<LicenseView>("LicenseView");
  Types::AddComponent<EndingCredit>("EndingCredit");
  Types::AddComponent<EndingCreditScrollReset>("EndingCreditScrollReset");
}

}  // namespace CorvatApp
