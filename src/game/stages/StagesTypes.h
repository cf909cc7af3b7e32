#pragma once

namespace Client::Stages {

// Registers the stage components and the enemy's stage registrator for content.
void RegisterStagesTypes();

}  // namespace Client::Stages
