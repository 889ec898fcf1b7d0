#pragma once
// The fixture the model tests share: an empty log around every test and a scratch folder
// to put model files in.
#include <gtest/gtest.h>

#include <string>

#include "LogMessage.h"
#include "ogf_cases.h"
#include "test_support/scratch_folder.h"

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearLog(); }
  void TearDown() override { ClearLog(); }

  std::string Put(const ogf_testing::Bytes& bytes, const std::string& name = "model.ogf") {
    const std::string path = folder_.File(name);
    ogf_testing::WriteFile(path, bytes);
    return path;
  }

  test_support::ScratchFolder folder_;
};
