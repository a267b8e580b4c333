#pragma once
// A test for any of the confirm keys.

// 1 when Z, X, C, Space or Enter was hit since last asked, else 0. The keys are asked in that order
// and the asking stops at the first that was hit: hits of the keys after it stay pending. Main
// thread.
int anyConfirmKeyHit();
