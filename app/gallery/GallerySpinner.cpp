/*
 * Pushes the sibling body each physics step; without one, nothing happens.
 */
#include "app/gallery/GallerySpinner.h"
#include "engine/physics/RigidBody2D.h"

void GallerySpinner::FixedUpdate()
{
    if (auto* body = GetComponent<engine::RigidBody2D>()) body->AddTorque(torque);
}
