/*
 * Gather fills one camera's frame in two stages. For each enabled renderer it works out culling
 * facts, keeps them in source_ and calls Submit, which hands geometry back through Add; Add copies
 * each piece into the opaque, see-through or caster items. The items are then sorted so that equal
 * ones become neighbours, and MakeBatches joins those into draw calls. All three batch lists index
 * the one instances_ array, so it is cleared once, before the first of them is made.
 */
#include "platform/render/pipeline/draw_list.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/render/renderer.h"

namespace orvessa {
namespace {

// Holds what one draw call must share; depth is left out, as copies may differ in it. The pointers
// become integers because `<` on pointers to unrelated objects promises no particular order.
auto BatchKey(const Batch& batch) {
  return std::tuple(reinterpret_cast<std::uintptr_t>(batch.material), reinterpret_cast<std::uintptr_t>(batch.mesh),
                    batch.subMesh, batch.mirrored, batch.withinShadowMap);
}

// The sign of the determinant: a scale of (-1, 1, 1) gives -1 and is mirrored, while (-1, -1, 1)
// gives 1 and is only a turn.
bool Mirrors(const Instance& instance) {
  return Dot(Cross(instance.rows[0].XYZ(), instance.rows[1].XYZ()), instance.rows[2].XYZ()) < 0;
}

/// The planes that bound a view, as SceneView has them, with normals that point inwards.
std::array<Plane, 6> PlanesOf(const SceneView& view) {
  std::array<Plane, 6> planes;
  for (int side = 0; side < 4; ++side) {
    const Vector4 plane = view.viewProjection.Row(3) + view.viewProjection.Row(side / 2) * (side % 2 ? -1.0f : 1.0f);
    planes[side] = {plane.XYZ(), plane.w};
  }
  planes[4] = {view.forward, -Dot(view.forward, view.position) - view.lens.nearClip};
  planes[5] = {-view.forward, Dot(view.forward, view.position) + view.lens.farClip};
  return planes;
}

}  // namespace

bool ShadowCanFallInView(const Bounds& caster, const SceneView& sunView, const SceneView& view) {
  // What a shaded point looks up lies up to about three texels of the smallest map away from it: the offset along
  // its normal, the soft edge's taps and the filtering between texels.
  const float margin = sunView.lens.orthographicSize / 64;
  const Vector3 extents = caster.extents + Vector3::One() * margin;
  const Vector3 light = sunView.forward;
  // How far along the light the grown box begins. With that at 30 and a far clip of 100 the sweep
  // is 70; a box beyond the far side gets 0 rather than a sweep backwards.
  const float nearest = Dot(caster.center - sunView.position, light) - Dot(Abs(light), extents);
  const Vector3 sweep = light * std::max(0.0f, sunView.lens.farClip - nearest);
  // The swept box lies wholly outside a plane when both its ends do.
  for (const Plane& plane : PlanesOf(view)) {
    const float reach = Dot(Abs(plane.normal), extents);
    const float start = plane.SignedDistance(caster.center);
    if (!(std::max(start, start + Dot(plane.normal, sweep)) + reach >= 0)) return false;
  }
  return true;
}

Instance Instance::At(const Matrix4x4& model, Color tint) {
  const auto& m = model.m;
  return {{{m[0], m[4], m[8], m[12]}, {m[1], m[5], m[9], m[13]}, {m[2], m[6], m[10], m[14]}}, tint};
}

void DrawList::Gather(const SceneView& view, LayerMask layers, const std::optional<SceneView>& sunView) {
  view_ = view;
  for (auto* items : {&opaqueItems_, &seeThroughItems_, &casterItems_}) items->clear();
  for (Renderer* renderer : EnabledRenderers()) {
    if (!layers.Contains(renderer->Object().Layer())) continue;
    const Bounds bounds = renderer->WorldBounds();
    const float depth = Dot(bounds.center - view.position, view.forward);
    const bool seen = view.Sees(bounds);
    const bool withinShadowMap = sunView && sunView->Sees(bounds);
    // Add reads this during Submit, so it must be set anew for each renderer. The sweep test runs
    // only for casters that are out of view, and `withinShadowMap` guards the use of `*sunView`.
    source_ = {
        .seen = seen,
        .withinShadowMap = withinShadowMap,
        .casts = withinShadowMap && renderer->castsShadows && (seen || ShadowCanFallInView(bounds, *sunView, view)),
        .order = renderer->sortingOrder,
        .centreDepth = depth,
        .farDepth = depth + bounds.extents.Length()};
    // A NaN depth would break the ordering that the sorts below rely on.
    if ((source_.seen || source_.casts) && std::isfinite(source_.farDepth)) renderer->Submit(*this);
  }

  const auto byBatch = [](const Item& item) { return std::pair(BatchKey(item.batch), item.batch.depth); };
  std::ranges::sort(opaqueItems_, {}, byBatch);
  std::ranges::sort(casterItems_, {}, byBatch);
  // See-through batches are not sorted again, since blending depends on this order.
  std::ranges::stable_sort(seeThroughItems_, {},
                           [](const Item& item) { return std::pair(item.order, -item.batch.depth); });

  instances_.clear();
  MakeBatches(opaqueItems_, opaque_);
  MakeBatches(seeThroughItems_, seeThrough_);
  MakeBatches(casterItems_, casters_);
  // Near things first and wide grounds last, so that hidden pixels are not shaded.
  std::ranges::stable_sort(opaque_, {}, &Batch::depth);
}

void DrawList::Add(const Mesh& mesh, const Material& material, const Matrix4x4& model, Color tint, int subMesh) {
  const bool opaque = material.blend == Blend::Opaque;
  if (!opaque && material.GetFloat("_Opacity", 1) <= 0) return;
  const Instance instance = Instance::At(model, tint);
  Item item{{.mesh = &mesh,
             .material = &material,
             .subMesh = subMesh,
             .mirrored = Mirrors(instance),
             .withinShadowMap = source_.withinShadowMap && material.lit,
             .depth = opaque ? source_.farDepth : source_.centreDepth},
            instance,
            source_.order};
  if (source_.seen) (opaque ? opaqueItems_ : seeThroughItems_).push_back(item);
  // The copy in opaqueItems_ is already made, so these changes reach only the caster. With no
  // material and one flag value, single-sided casters of the same mesh share a key whatever their
  // materials.
  if (source_.casts && opaque) {
    item.batch.withinShadowMap = true;
    if (!material.doubleSided) item.batch.material = nullptr;
    casterItems_.push_back(item);
  }
}

void DrawList::MakeBatches(const std::vector<Item>& items, std::vector<Batch>& batches) {
  batches.clear();
  for (const Item& item : items) {
    // Only the last batch is compared, so see-through items A, B, A make three batches. A batch
    // keeps its first item's depth, which for sorted opaque items is the smallest.
    if (batches.empty() || BatchKey(batches.back()) != BatchKey(item.batch)) {
      batches.push_back(item.batch);
      batches.back().firstInstance = instances_.size();
    }
    ++batches.back().instanceCount;
    instances_.push_back(item.instance);
  }
}

}  // namespace orvessa
