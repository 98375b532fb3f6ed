/*
 * Out-of-line entries to the inline PlanText and WriteText, in two steps or in one.
 */
#include "runtime/decimal/steps/real_to_text.h"

#include "runtime/decimal/decimal.h"

namespace umova::decimal {

RealTextPlan PlanRealText(Real6 value, std::int16_t d) { return PlanText(value, d); }

void WriteRealText(const RealTextPlan& plan, std::uint8_t* out) { WriteText(plan, out); }

RealText RealToText(Real6 value, std::int16_t d) {
  RealTextPlan plan = PlanText(value, d);
  RealText text;
  text.length = plan.length;
  // Stores whole blocks, so bytes of chars past length may be written too.
  WriteText(plan, text.chars);
  return text;
}

}  // namespace umova::decimal
