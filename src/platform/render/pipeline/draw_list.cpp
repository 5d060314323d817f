#include "platform/render/pipeline/draw_list.h"

#include <algorithm>
#include <tuple>

#include "platform/render/renderer.h"

namespace orvessa {
namespace {

auto BatchKey(const Batch& batch) {
  return std::tuple(reinterpret_cast<std::uintptr_t>(batch.material), reinterpret_cast<std::uintptr_t>(batch.mesh),
                    batch.subMesh, batch.mirrored, batch.withinShadowMap);
}

bool Mirrors(const Instance& instance) {
  return Dot(Cross(instance.rows[0].XYZ(), instance.rows[1].XYZ()), instance.rows[2].XYZ()) < 0;
}

}  // namespace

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
    const bool withinShadowMap = sunView && sunView->Sees(bounds);
    source_ = {.seen = view.Sees(bounds),
               .withinShadowMap = withinShadowMap,
               .casts = withinShadowMap && renderer->castsShadows,
               .order = renderer->sortingOrder,
               .centreDepth = depth,
               .farDepth = depth + bounds.extents.Length()};
    if ((source_.seen || source_.casts) && std::isfinite(source_.farDepth)) renderer->Submit(*this);
  }

  const auto byBatch = [](const Item& item) { return std::pair(BatchKey(item.batch), item.batch.depth); };
  std::ranges::sort(opaqueItems_, {}, byBatch);
  std::ranges::sort(casterItems_, {}, byBatch);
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
  if (source_.casts && opaque) {
    item.batch.withinShadowMap = true;
    if (!material.doubleSided) item.batch.material = nullptr;
    casterItems_.push_back(item);
  }
}

void DrawList::MakeBatches(const std::vector<Item>& items, std::vector<Batch>& batches) {
  batches.clear();
  for (const Item& item : items) {
    if (batches.empty() || BatchKey(batches.back()) != BatchKey(item.batch)) {
      batches.push_back(item.batch);
      batches.back().firstInstance = instances_.size();
    }
    ++batches.back().instanceCount;
    instances_.push_back(item.instance);
  }
}

}  // namespace orvessa
