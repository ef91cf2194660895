/*
 * Registers the component and its mesh field; it has no behaviour.
 */
#include "missions/driving/visuals/MeshSize.h"

template <>
const engine::Registered engine::Registration<MeshSize>::registered =
    engine::register_component<MeshSize>("MeshSize").field("meshFilter", &MeshSize::meshFilter);
