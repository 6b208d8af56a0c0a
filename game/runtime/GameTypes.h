#pragma once
// Every component, struct, data asset and enum that scene files may name, engine and game alike.
// Called once at start, before any scene, template or data asset is loaded or validated.
void RegisterAllTypes();
