#pragma once

class ArtifactQueue;
class Mothership;

// Where finished research and found artifacts reach the records below the
// research table.

// One day of the ship's travel (Mothership::TravelStep) at the fuel costs
// that HOVER FUEL REDUCTION and Shield Fuel Reduction allow once finished.
// True when the ship moved.
bool TravelMothership(Mothership& ship);

// A find joins the hold (ArtifactQueue::Add); the first NUCLEAR WARHEAD
// releases a prerequisite of the capsule nuke and the first THE ART OF WAR
// one of the art of war. False when the hold could not take it.
bool AddArtifactFind(ArtifactQueue& hold, int type);
