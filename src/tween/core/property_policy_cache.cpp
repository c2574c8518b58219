/*
 * Finds the policy for a value kind in an array indexed by the kind's number. The table is filled
 * once, each policy going to the slot its own Type names, and is only read afterwards.
 */
#include "tween/core/property_policy_cache.hpp"

#include <array>
#include <memory>

#include "tween/core/decimal_property_policy.hpp"
#include "tween/core/double_property_policy.hpp"
#include "tween/core/integer_property_policy.hpp"
#include "tween/core/rect_property_policy.hpp"
#include "tween/core/single_property_policy.hpp"
#include "tween/core/vector2_property_policy.hpp"
#include "tween/core/vector3_property_policy.hpp"

namespace Tweening::Core {

namespace {

// Boxed has to stay the highest kind: one numbered above it would lie outside the table and get
// null.
constexpr std::size_t kKinds = static_cast<std::size_t>(engine::Value::Kind::Boxed) + 1;

struct Table {
  std::array<std::unique_ptr<IPropertyTypePolicy>, kKinds> byKind;

  template <class P>
  void Put() {
    auto policy = std::make_unique<P>();
    // Read before the move below, which leaves policy null. A second policy of the same kind would
    // replace the first.
    auto slot = static_cast<std::size_t>(policy->Type());
    byKind[slot] = std::move(policy);
  }

  Table() {
    Put<DecimalPropertyPolicy>();
    Put<DoublePropertyPolicy>();
    Put<Int16PropertyPolicy>();
    Put<Int32PropertyPolicy>();
    Put<Int64PropertyPolicy>();
    Put<SinglePropertyPolicy>();
    Put<RectPropertyPolicy>();
    Put<Vector2PropertyPolicy>();
    Put<Vector3PropertyPolicy>();
  }
};

}  // namespace

const IPropertyTypePolicy* PropertyPolicyCache::GetPolicy(engine::Value::Kind type) {
  static const Table table;  // built at first use, thread-safe
  auto slot = static_cast<std::size_t>(type);
  // Slots that no Put filled hold null too.
  return slot < kKinds ? table.byKind[slot].get() : nullptr;
}

}  // namespace Tweening::Core
