// Plays the built program live, on a pseudo-terminal as a person at a console
// would and through pipes as another program would: answers only once a
// prompt has arrived, and watches whether the program waits or finishes by
// itself. What it writes is what the expected transcripts hold.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Zegar = std::chrono::steady_clock;

// How long to wait for output before the test gives up on it: what must come
// comes within a second on a quiet machine; sanitizer builds start slowly, and
// qemu or a machine whose every core is busy take many times as long.
constexpr int LIMIT_MS = 60000;
constexpr int CISZA_MS = 400; // how long a waiting program must stay silent

// The whole standard output of transkrypty/NAME.out.
std::string transkrypt(const std::string &nazwa)
{
    std::ifstream plik(std::string(KWADRAT11_TRANSKRYPTY) + "/" + nazwa + ".out", std::ios::binary);
    std::ostringstream tresc;
    tresc << plik.rdbuf();
    return tresc.str();
}

// The answers of transkrypty/NAME.in: its lines before the Enter that ends
// the pause, on one line, each followed by a space.
std::string odpowiedziWJednejLinii(const std::string &nazwa)
{
    std::ifstream plik(std::string(KWADRAT11_TRANSKRYPTY) + "/" + nazwa + ".in", std::ios::binary);
    std::string wynik;
    for (std::string linia; std::getline(plik, linia);) {
        if (!linia.empty()) {
            wynik += linia + " ";
        }
    }
    return wynik;
}

// Its prompts, in order: the lines that end in ": " where the program waits.
std::vector<std::string> pytania(const std::string &tekst)
{
    std::vector<std::string> wynik;
    std::istringstream linie(tekst);
    for (std::string linia; std::getline(linie, linia);) {
        if (linia.size() >= 2 && linia.compare(linia.size() - 2, 2, ": ") == 0) {
            wynik.push_back(linia);
        }
    }
    return wynik;
}

// Its last line with the line end: the verdict.
std::string werdykt(const std::string &tekst)
{
    const std::size_t poczatek = tekst.rfind('\n', tekst.size() - 2);
    return tekst.substr(poczatek + 1);
}

const std::string SUKCES = transkrypt("sukces");
const std::vector<std::string> PYTANIA = pytania(SUKCES);

enum class Polaczenie { Terminal, Potoki };

void PrintTo(Polaczenie polaczenie, std::ostream *os)
{
    *os << (polaczenie == Polaczenie::Terminal ? "pseudo-terminal" : "pipes");
}

// A cross build's game runs as it would on its machine where the kernel knows
// how to start it (binfmt_misc with qemu's handlers), otherwise through the
// emulator.
[[noreturn]] void uruchomProgram()
{
    execl(KWADRAT11_PROGRAM, KWADRAT11_PROGRAM, static_cast<char *>(nullptr));
    if (*KWADRAT11_EMULATOR != '\0') {
        execl(KWADRAT11_EMULATOR, KWADRAT11_EMULATOR, KWADRAT11_PROGRAM,
              static_cast<char *>(nullptr));
    }
    _exit(127);
}

// Whether a test can start the game through its emulator at all: under
// qemu's user-mode emulation (7.2) the child of a fork may hang before it
// runs (arm64) or die of a fault (armhf). The game, started with no input,
// must end by itself with status 0. A native build is always played.
bool graDajeSieUruchomic()
{
    static const bool dziala = [] {
        const pid_t dziecko = fork();
        if (dziecko == 0) {
            const int nic = open("/dev/null", O_RDWR);
            dup2(nic, STDIN_FILENO);
            dup2(nic, STDOUT_FILENO);
            dup2(nic, STDERR_FILENO);
            uruchomProgram();
        }
        if (dziecko < 0) {
            return false;
        }
        int status = 0;
        for (int proba = 0; proba < 100; ++proba) {
            if (waitpid(dziecko, &status, WNOHANG) == dziecko) {
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            usleep(50000);
        }
        kill(dziecko, SIGKILL);
        waitpid(dziecko, nullptr, 0);
        return false;
    }();
    return dziala;
}

class GraNaZywo : public ::testing::TestWithParam<Polaczenie> {
  protected:
    void SetUp() override
    {
        if (*KWADRAT11_EMULATOR != '\0' && !graDajeSieUruchomic()) {
            GTEST_SKIP() << "the game cannot be started from a test here (as under qemu-user "
                            "7.2 without binfmt_misc, whose forked processes hang or fault): "
                            "none is played live";
        }
        if (GetParam() == Polaczenie::Terminal) {
            uruchomNaTerminalu();
        } else {
            uruchomPrzezPotoki();
        }
    }

    void uruchomNaTerminalu()
    {
        int terminal = -1;
        proces = forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(proces, 0) << "forkpty failed";
        if (proces == 0) {
            // No echo: everything read back from the terminal is the program's.
            termios ustawienia{};
            if (tcgetattr(STDIN_FILENO, &ustawienia) == 0) {
                ustawienia.c_lflag &= ~static_cast<tcflag_t>(ECHO);
                tcsetattr(STDIN_FILENO, TCSANOW, &ustawienia);
            }
            uruchomProgram();
        }
        doProgramu = terminal;
        odProgramu = terminal;
    }

    // Through pipes standard output is fully buffered, so a prompt only
    // arrives before the read if the program flushes it.
    void uruchomPrzezPotoki()
    {
        int wejscie[2];
        int wyjscie[2];
        ASSERT_EQ(pipe(wejscie), 0);
        ASSERT_EQ(pipe(wyjscie), 0);
        proces = fork();
        ASSERT_GE(proces, 0) << "fork failed";
        if (proces == 0) {
            dup2(wejscie[0], STDIN_FILENO);
            dup2(wyjscie[1], STDOUT_FILENO);
            close(wejscie[0]);
            close(wejscie[1]);
            close(wyjscie[0]);
            close(wyjscie[1]);
            uruchomProgram();
        }
        close(wejscie[0]);
        close(wyjscie[1]);
        doProgramu = wejscie[1];
        odProgramu = wyjscie[0];
    }

    void TearDown() override
    {
        if (proces > 0 && !zakonczony) {
            kill(proces, SIGKILL);
            waitpid(proces, nullptr, 0);
        }
        if (doProgramu >= 0 && doProgramu != odProgramu) {
            close(doProgramu);
        }
        if (odProgramu >= 0) {
            close(odProgramu);
        }
    }

    // Reads whatever arrives within czasMs; false once the program's output is closed.
    bool czytaj(int czasMs)
    {
        pollfd pfd{odProgramu, POLLIN, 0};
        const int gotowe = poll(&pfd, 1, czasMs);
        if (gotowe <= 0) {
            return gotowe == 0;
        }
        char bufor[4096];
        const ssize_t n = read(odProgramu, bufor, sizeof bufor);
        if (n <= 0) {
            return false; // end of file, or EIO once the terminal is closed
        }
        for (ssize_t k = 0; k < n; ++k) {
            if (bufor[k] != '\r') { // the terminal turns line ends into CR LF
                ekran += bufor[k];
            }
        }
        return true;
    }

    ::testing::AssertionResult czekajNa(const std::string &tekst)
    {
        const auto koniec = Zegar::now() + std::chrono::milliseconds(LIMIT_MS);
        while (ekran.find(tekst, przeczytane) == std::string::npos) {
            if (Zegar::now() > koniec || !czytaj(50)) {
                return ::testing::AssertionFailure()
                       << "never appeared: \"" << tekst << "\"\nscreen so far:\n"
                       << ekran;
            }
        }
        przeczytane = ekran.find(tekst, przeczytane) + tekst.size();
        return ::testing::AssertionSuccess();
    }

    // The program is blocked on a read: alive, and writing nothing more.
    ::testing::AssertionResult czeka()
    {
        const std::size_t przed = ekran.size();
        const auto koniec = Zegar::now() + std::chrono::milliseconds(CISZA_MS);
        while (Zegar::now() < koniec) {
            if (!czytaj(20)) {
                break;
            }
        }
        if (waitpid(proces, &status, WNOHANG) != 0) {
            zakonczony = true;
            return ::testing::AssertionFailure() << "the program ended instead of waiting";
        }
        if (ekran.size() != przed) {
            return ::testing::AssertionFailure()
                   << "the program went on writing: \"" << ekran.substr(przed) << "\"";
        }
        return ::testing::AssertionSuccess();
    }

    // Prompts 2 to 5, which need no further typing once the first answer
    // line holds them all or the input has failed.
    ::testing::AssertionResult czekajNaPozostalePytania()
    {
        for (std::size_t k = 1; k < PYTANIA.size(); ++k) {
            const ::testing::AssertionResult wynik = czekajNa(PYTANIA[k]);
            if (!wynik) {
                return wynik;
            }
        }
        return ::testing::AssertionSuccess();
    }

    void pisz(const std::string &tekst)
    {
        ASSERT_EQ(write(doProgramu, tekst.data(), tekst.size()),
                  static_cast<ssize_t>(tekst.size()));
    }

    // Waits for the program to end by itself, draining its output meanwhile.
    ::testing::AssertionResult konczySieZeStatusemZero()
    {
        const auto koniec = Zegar::now() + std::chrono::milliseconds(LIMIT_MS);
        while (!zakonczony) {
            const pid_t wynik = waitpid(proces, &status, WNOHANG);
            if (wynik == proces) {
                zakonczony = true;
                break;
            }
            if (Zegar::now() > koniec) {
                return ::testing::AssertionFailure() << "the program did not end by itself";
            }
            czytaj(20);
        }
        while (czytaj(0) && Zegar::now() < koniec) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return ::testing::AssertionFailure() << "status " << status;
        }
        return ::testing::AssertionSuccess();
    }

    int doProgramu = -1;
    int odProgramu = -1;
    pid_t proces = -1;
    int status = 0;
    bool zakonczony = false;
    std::string ekran;
    std::size_t przeczytane = 0;
};

TEST_P(GraNaZywo, KazdePytanieJestNaEkranieZanimProgramCzeka)
{
    ASSERT_EQ(PYTANIA.size(), 5U) << "the prompts of sukces.out";
    const char *const odpowiedzi[] = {"2\n", "4\n", "4\n", "3\n", "2\n"};
    for (std::size_t k = 0; k < PYTANIA.size(); ++k) {
        ASSERT_TRUE(czekajNa(PYTANIA[k]));
        ASSERT_TRUE(czeka()) << "at prompt " << k + 1;
        pisz(odpowiedzi[k]);
    }
    ASSERT_TRUE(czekajNa(werdykt(SUKCES)));
    ASSERT_TRUE(czeka()) << "after the verdict the program must wait for Enter";
    pisz("\n");
    EXPECT_TRUE(konczySieZeStatusemZero());
    EXPECT_EQ(ekran, SUKCES); // nothing typed is echoed back
}

TEST_P(GraNaZywo, PustaLiniaNieJestOdpowiedzia)
{
    ASSERT_TRUE(czekajNa(PYTANIA[0]));
    pisz("\n\n");
    ASSERT_TRUE(czeka());
    EXPECT_EQ(ekran.find(PYTANIA[1]), std::string::npos);
}

TEST_P(GraNaZywo, WszystkieOdpowiedziWJednejLinii)
{
    const std::string oczekiwany = transkrypt("zle_sumy");
    ASSERT_TRUE(czekajNa(PYTANIA[0]));
    ASSERT_TRUE(czeka());
    pisz("1 2 3 4 5\n");
    ASSERT_TRUE(czekajNaPozostalePytania());
    ASSERT_TRUE(czekajNa(werdykt(oczekiwany)));
    ASSERT_TRUE(czeka()) << "after the verdict the program must wait for Enter";
    pisz("\n");
    EXPECT_TRUE(konczySieZeStatusemZero());
    EXPECT_EQ(ekran, oczekiwany);
}

TEST_P(GraNaZywo, SlowoKonczyGreBezDalszegoCzekania)
{
    const std::string oczekiwany = transkrypt("slowo");
    ASSERT_TRUE(czekajNa(PYTANIA[0]));
    ASSERT_TRUE(czeka());
    pisz("abc\n");
    ASSERT_TRUE(czekajNaPozostalePytania());
    ASSERT_TRUE(czekajNa(werdykt(oczekiwany)));
    EXPECT_TRUE(konczySieZeStatusemZero());
    EXPECT_EQ(ekran, oczekiwany);
}

TEST_P(GraNaZywo, PauzaBierzeZnakPoOstatniejOdpowiedzi)
{
    // The pause drops one character after the fifth answer and takes the
    // next; text typed on the same line therefore ends the game at once.
    ASSERT_TRUE(czekajNa(PYTANIA[0]));
    pisz(odpowiedziWJednejLinii("sukces") + "7\n");
    ASSERT_TRUE(czekajNa(werdykt(SUKCES)));
    EXPECT_TRUE(konczySieZeStatusemZero());
    EXPECT_EQ(ekran, transkrypt("jedna_linia"));
}

INSTANTIATE_TEST_SUITE_P(Polaczenia, GraNaZywo,
                         ::testing::Values(Polaczenie::Terminal, Polaczenie::Potoki),
                         [](const ::testing::TestParamInfo<Polaczenie> &opis) {
                             return opis.param == Polaczenie::Terminal ? "Terminal" : "Potoki";
                         });

} // namespace
