// The program's entry: the real devices, the keying session and the three windows, and the one
// place where each window is handed the others it works with.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <memory>

#include "engine/keying/keying_session.h"
#include "engine/practice/practice_tone.h"
#include "engine/practice/session_adapters.h"
#include "platform/practice_store_location.h"
#include "platform/pulse_click.h"
#include "platform/pulse_tone.h"
#include "platform/qt_clock.h"
#include "platform/speechd_speech.h"
#include "platform/sqlite_practice_store.h"
#include "platform/system_local_time.h"
#include "platform/x11_key_repeat.h"
#include "platform/x11_lock_keys.h"
#include "platform/x11_painting.h"
#include "windows/copy_practice/copy_practice_window.h"
#include "windows/csv_save_dialog.h"
#include "windows/key_practice/key_practice_window.h"
#include "windows/lamp/lantra2.h"
#include "windows/network_qso/Unit3.h"
#include "windows/panel/lantra2_c.h"
#include "windows/practice_settings.h"
#include "windows/practice_settings_kept.h"
#include "windows/practice_text.h"
#include "windows/progress/progress_window.h"
#include "windows/read_light/read_light_window.h"

namespace {

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace

int main(int argc, char* argv[]) {
    blinkora::sendPixelsThroughTheXConnection();
    QApplication app(argc, argv);
    // The windows are laid out for these Windows fonts; Liberation Sans has their widths, while
    // the default fallback is wide enough to clip captions.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/blinkora.png")));
    // A key held in Key practice must stay one press, whatever the keyboard's repeat.
    blinkora::sendHeldKeysWithoutReleases();

    blinkora::QtClock clock;
    blinkora::PulseClick click(readResource(QStringLiteral(":/sounds/lyd.wav")));
    blinkora::X11LockKeys locks;
    blinkora::SpeechdSpeech speechd;
    // Speech blocks the interface thread; the clock counts the gap after it from its end.
    blinkora::ClockedSpeech speech(speechd, clock);
    blinkora::KeyingSession session(blinkora::KeyingDevices{clock, click, locks, speech});

    // The windows in their order of creation; each runs its creation handler as it is built.
    // Only the lamp window is shown; the menu shows the others.
    blinkora::TForm1 form1(session);
    blinkora::TForm2 form2(session, form1);
    blinkora::TForm3 form3(form2, &form1);
    session.attachLamp(&form1, &form1);
    session.attachOptions(&form2);
    form1.setMenuWindows(&form2, &form3);
    form2.setAutoPlaySwitch(&form3);

    // The practice windows, beside the three above: shown from "Practice". A practice run plays
    // on the same session, so any other start ends it. Their timing and tone choices are one, and
    // so is the tone: a practice run's and the key's sidetone.
    // What the practice windows learn is the learner's and is kept; a store that cannot keep it
    // says so in each window, and practice goes on.
    blinkora::SqlitePracticeStore store(blinkora::practiceStorePath());
    blinkora::PracticeSettings practiceSettings;
    blinkora::PulseTone pulseTone;
    blinkora::PracticeTone practiceTone(pulseTone);
    QObject::connect(&practiceSettings, &blinkora::PracticeSettings::toneChanged, &practiceSettings,
                     [&] { practiceTone.setSetting(practiceSettings.tone()); });
    blinkora::keepPracticeSettingsIn(practiceSettings, store);
    blinkora::SessionPracticePlayer player(session, form2, form2, &practiceTone);
    blinkora::SystemLocalTime localTime;
    blinkora::CsvSaveDialog resultsFile(QStringLiteral("Save results"),
                                        QStringLiteral("copy-practice.csv"));
    blinkora::CopyPracticeWindow copyPractice(player, session.clock(), localTime, resultsFile,
                                              nullptr, &practiceSettings);
    resultsFile.setParent(&copyPractice);
    copyPractice.setStartTimer(session.clock().createTimer());
    copyPractice.keepProgressIn(store);
    blinkora::SessionHandKey sessionKey(session);
    blinkora::SidetoneKey handKey(sessionKey, practiceTone);
    blinkora::KeyPracticeWindow keyPractice(handKey, session.clock(), nullptr, &practiceSettings,
                                            &form2);
    keyPractice.setTextCheck(&blinkora::keyingCheckText);
    keyPractice.keepProgressIn(store, localTime);
    form1.setPracticeWindows(&copyPractice, &keyPractice, nullptr);
    blinkora::CsvSaveDialog progressFile(QStringLiteral("Export all progress"),
                                         QStringLiteral("blinkora-progress.csv"));
    blinkora::ProgressWindow progress(store, progressFile);
    progressFile.setParent(&progress);
    form1.setProgressWindow(&progress);
    // Made the first time it is chosen: its camera list loads Qt Multimedia, GStreamer and a
    // PulseAudio context, which nearly doubled the memory of every start.
    std::unique_ptr<blinkora::ReadLightWindow> readLight;
    form1.setReadLightWindow([&readLight, &form2]() -> QWidget* {
        if (!readLight) {
            readLight = std::make_unique<blinkora::ReadLightWindow>(form2);
        }
        return readLight.get();
    });

    form1.show();
    return QApplication::exec();
}
