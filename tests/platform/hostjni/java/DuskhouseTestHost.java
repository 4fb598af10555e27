// A stand-in for the phone app's Java side in the JNI host bridge tests: it records what the
// game calls, answers some calls from threads of its own as a real host does, and fails on
// purpose where the tests need a failing host.

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

public class DuskhouseTestHost {
  // The game's entry for answers (bound by the native side).
  static native void SendMessage(String objectName, String operation, String text);

  private static final List<String> calls = new ArrayList<>();
  private static final List<WeakReference<String>> kept = new ArrayList<>();

  // Each text as its Unicode code points in hex, so that the test can check what arrived
  // without trusting any conversion back.
  private static String codePoints(String s) {
    StringBuilder b = new StringBuilder();
    s.codePoints().forEach(cp -> b.append(b.length() == 0 ? "" : " ").append(Integer.toHexString(cp)));
    return b.toString();
  }

  private static synchronized void note(String call) {
    calls.add(call);
  }

  // All calls noted since the last take, one a line.
  public static synchronized String takeCalls() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  // How many texts passed to Keep are still reachable after collecting garbage: only a
  // reference the native side forgot to release keeps one alive.
  public static int keptAlive() throws InterruptedException {
    int alive = 0;
    for (int round = 0; round < 10; ++round) {
      System.gc();
      Thread.sleep(20);
      alive = 0;
      synchronized (DuskhouseTestHost.class) {
        for (WeakReference<String> w : kept) if (w.get() != null) ++alive;
      }
      if (alive == 0) break;
    }
    return alive;
  }

  public void StartGame() {
    note("StartGame()");
  }

  public void SetEmail(String objectName, String callback, String value) {
    note("SetEmail(" + objectName + "|" + callback + "|" + value + ") [" + codePoints(objectName)
        + "|" + codePoints(callback) + "|" + codePoints(value) + "]");
  }

  // Answers from a thread of its own, as an ad network's callback would, before returning.
  public void ShowAD_JL() throws InterruptedException {
    note("ShowAD_JL()");
    Thread t = new Thread(() -> SendMessage("ADSS", "RVCallBack", "看完了😀"));
    t.start();
    t.join();
  }

  // Sends the three texts straight back, from another thread.
  public void Echo(String objectName, String operation, String text) throws InterruptedException {
    Thread t = new Thread(() -> SendMessage(objectName, operation, text));
    t.start();
    t.join();
  }

  // An answer with pieces missing.
  public void AnswerBadly() {
    SendMessage(null, "RVCallBack", "x");
    SendMessage("ADSS", "RVCallBack", null);
  }

  // Lone halves of surrogate pairs, which no UTF-8 text can hold.
  public void AnswerBrokenText() {
    SendMessage("ADSS", "RVCallBack", "a\uD83Db\uDE00c");
  }

  public void Keep(String a, String b, String c) {
    synchronized (DuskhouseTestHost.class) {
      kept.add(new WeakReference<>(a));
      kept.add(new WeakReference<>(b));
      kept.add(new WeakReference<>(c));
    }
  }

  public void Boom() {
    throw new IllegalStateException("the host failed on purpose");
  }

  public void BoomWithTexts(String a, String b, String c) {
    throw new IllegalArgumentException("the host failed on purpose: " + a);
  }

  // The right name with the wrong signature: to the game it is a missing method.
  public int ShowAD_YS() {
    note("ShowAD_YS() returning int");
    return 1;
  }
}
