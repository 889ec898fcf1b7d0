#pragma once
// The fixture the model tests share: a scratch folder to put model files in.
#include <gtest/gtest.h>

#include <string>

#include "model_editor/testing/shown_messages.h"
#include "ogf_cases.h"
#include "test_support/scratch_folder.h"

class ModelFileTest : public ::testing::Test {
 protected:
  std::string Put(const ogf_testing::Bytes& bytes, const std::string& name = "model.ogf") {
    const std::string path = folder_.File(name);
    ogf_testing::WriteFile(path, bytes);
    return path;
  }

  test_support::ScratchFolder folder_;
};
