/*
 * Fixes the wording that the localization tests hold the game to, as compile-time data, so an
 * unplanned change to a text shows up as a failed comparison. LocalizationControllerTest.cpp reads
 * it in three ways: by row position against the controller's key list, by column for one language
 * at a time, and across a row to compare the translations with the English text. The position of a
 * row and of a column therefore both carry meaning, and moving either breaks tests even when the
 * texts themselves are right. The table is inline, so several test files can include it and share
 * one definition.
 */
#pragma once
// Every key with its text in the eight languages, in the order of LOCALIZED_STRINGS and of LANGUAGE.
#include <array>
#include <string_view>

namespace localization_testing
{

// An aggregate of views, which lets the rows be written as nested braces and built at compile
// time. A row's index has to equal the numeric value of its enumerator: PLAY is the eleventh row,
// index 10, so the tests expect the value 10 for it. A row put in the wrong place shifts the rows
// in between, and the order test names them. The row count is compared with k_KeyCount and with
// the size of each language's loaded table, so a key added on one side alone fails as well.
struct TextRow
{
    // The enumerator's name as text, exactly as KeyFromName takes it: the lookup is
    // case-sensitive, so "play" finds nothing where "PLAY" succeeds. It can't be worked out from
    // the English text, since CANCEL reads DELETE, BOOSTER reads ROCKET and SAVE reads SAVE ME.
    // The view points into a string literal, which lasts for the whole run, so a row owns no
    // memory. A duplicated key cannot pass the order test, because its two rows would need two
    // different enumerator values from one name.
    std::string_view key;
    // Compared byte for byte with what the controller returns, so case, spaces, line breaks and
    // accents all count. The [#] stands straight after the word because the inserted value brings
    // its own space: "Day[#]" with " 3" gives "Day 3", and a space before the marker would show
    // twice. A ninth text does not compile, but a missing one does: leaving out the German text
    // moves Spanish into column 2, shifts the rest likewise and leaves an empty view in column 7.
    std::array<std::string_view, 8> texts; // en, it, de, es, fr, pt, ms, id
};

// clang-format off
inline constexpr TextRow k_ExpectedTexts[] = {
    {"AGE_QUESTION", {"HOW OLD ARE YOU?", "QUANTI ANNI HAI?", "WIE ALT BIST DU?", "¿CUÁNTOS AÑOS TIENES?", "QUEL ÂGE AVEZ-VOUS ?", "QUANTOS ANOS VOCÊ TEM?", "BERAPAKAH UMUR ANDA?", "BERAPA UMURMU?"}},
    {"OK", {"OK", "OK", "OK", "OK", "OK", "OK", "OK", "OKE"}},
    {"CANCEL", {"DELETE", "CANCELLA", "LÖSCHEN", "ELIMINAR", "SUPPRIMER", "EXCLUIR", "PADAM", "HAPUS"}},
    {"TERMS_TITLE", {"CAN WE USE YOUR DATA?", "POSSIAMO USARE I TUOI DATI?", "KÖNNEN WIR DEINE DATEN NUTZEN?", "¿PODEMOS USAR TUS DATOS?", "POUVONS-NOUS UTILISER VOS DONNÉES ?", "PODEMOS USAR SEUS DADOS?", "BOLEHKAH KAMI GUNA DATA ANDA?", "BOLEH KAMI GUNAKAN DATAMU?"}},
    {"TERMS_BODY", {"We gather data from your device and share it with our partners. This is so we can show you ads you might be interested in. To see how our partners use the data, click the links below. You can always change your mind later in the settings page.", "Raccogliamo dati dal tuo dispositivo e li condividiamo con i nostri partner. In questo modo possiamo mostrarti annunci che potrebbero interessarti. Per vedere come i nostri partner usano i dati, clicca sui link qui sotto. Puoi sempre cambiare idea più tardi nella pagina delle opzioni.", "Wir sammeln Daten von deinem Gerät und teilen sie mit unseren Partnern. So können wir dir Werbung zeigen, die dich interessieren könnte. Wie unsere Partner die Daten nutzen, erfährst du über die Links unten. Du kannst deine Meinung später jederzeit in den Einstellungen ändern.", "Recopilamos datos de tu dispositivo y los compartimos con nuestros socios. Así podemos mostrarte anuncios que podrían interesarte. Para ver cómo usan los datos nuestros socios, pulsa los enlaces de abajo. Siempre puedes cambiar de opinión más tarde en la página de configuración.", "Nous collectons des données de votre appareil et les partageons avec nos partenaires. Cela nous permet de vous montrer des publicités susceptibles de vous intéresser. Pour savoir comment nos partenaires utilisent ces données, cliquez sur les liens ci-dessous. Vous pourrez toujours changer d'avis plus tard dans la page des réglages.", "Coletamos dados do seu dispositivo e os compartilhamos com nossos parceiros. Assim podemos mostrar anúncios que talvez interessem a você. Para ver como nossos parceiros usam os dados, clique nos links abaixo. Você pode mudar de ideia depois na página de configuração.", "Kami mengumpul data daripada peranti anda dan berkongsinya dengan rakan kongsi kami. Ini supaya kami boleh menunjukkan iklan yang mungkin menarik minat anda. Untuk melihat cara rakan kongsi kami menggunakan data, klik pautan di bawah. Anda sentiasa boleh mengubah fikiran kemudian di halaman tetapan.", "Kami mengumpulkan data dari perangkatmu dan membagikannya dengan mitra kami. Dengan begitu kami bisa menampilkan iklan yang mungkin kamu sukai. Untuk melihat cara mitra kami menggunakan data, klik tautan di bawah. Kamu selalu bisa berubah pikiran nanti di halaman pengaturan."}},
    {"YES", {"YES", "SI", "JA", "SÍ", "OUI", "SIM", "YA", "YA"}},
    {"NO", {"NO", "NO", "NEIN", "NO", "NON", "NÃO", "TIDAK", "TIDAK"}},
    {"PRIVACY_LINK", {"Learn more in our <color=#FFA323>Privacy Policy</color>.", "Scopri di più nella nostra <color=#FFA323>Informativa Privacy</color>.", "Mehr dazu in unseren <color=#FFA323>Datenschutzrichtlinien</color>.", "Más información en nuestra <color=#FFA323>Política de privacidad</color>.", "En savoir plus dans notre <color=#FFA323>Politique de confidentialité</color>.", "Saiba mais na nossa <color=#FFA323>Política de Privacidade</color>.", "Ketahui lebih lanjut dalam <color=#FFA323>Dasar Privasi</color> kami.", "Pelajari lebih lanjut di <color=#FFA323>Kebijakan Privasi</color> kami."}},
    {"TERMS_LINK", {"Learn more in our <color=#FFA323>Terms and Conditions</color>.", "Scopri di più nei nostri <color=#FFA323>Termini d'uso</color>.", "Mehr dazu in unseren <color=#FFA323>Nutzungsbedingungen</color>.", "Más información en nuestros <color=#FFA323>Términos de servicio</color>.", "En savoir plus dans nos <color=#FFA323>Conditions de service</color>.", "Saiba mais nos nossos <color=#FFA323>Termos de Serviço</color>.", "Ketahui lebih lanjut dalam <color=#FFA323>Syarat Perkhidmatan</color> kami.", "Pelajari lebih lanjut di <color=#FFA323>Syarat Layanan</color> kami."}},
    {"ERROR_TITLE", {"OOPS", "OPS", "UPPS", "OOPS", "OOPS", "OPS", "OPS", "UPS"}},
    {"PLAY", {"PLAY", "GIOCA", "SPIELEN", "JUGAR", "JOUER", "JOGAR", "MAIN", "MAIN"}},
    {"SELECT", {"SELECT", "SELEZIONA", "AUSWÄHLEN", "SELECCIONAR", "CHOISIR", "SELECIONAR", "PILIH", "PILIH"}},
    {"UNLOCK", {"UNLOCK", "SBLOCCA", "FREISCHALTEN", "DESBLOQUEAR", "DÉVERROUILLAGE", "DESBLOQUEAR", "BUKA KUNCI", "BUKA"}},
    {"UPGRADE", {"UPGRADE", "POTENZIA", "UPGRADE", "ACTUALIZAR", "MISE À JOUR", "UPGRADE", "NAIK TARAF", "TINGKATKAN"}},
    {"INVINCIBILITY", {"INVINCIBILITY", "SCUDO", "UNBESIEGBARKEIT", "INVENCIBILIDAD", "INVINCIBILITÉ", "INVENCIBILIDADE", "KEKEBALAN", "KEKEBALAN"}},
    {"MAGNET", {"MAGNET", "CALAMITA", "MAGNET", "IMÁN", "MAGNET", "ÍMÃ", "MAGNET", "MAGNET"}},
    {"COINS", {"COINS x2", "MONETE X2", "MÜNZEN x2", "MONEDAS x2", "PIÈCES x2", "MOEDA x2", "SYILING x2", "KOIN x2"}},
    {"SETTINGS", {"SETTINGS", "OPZIONI", "EINSTELLUNGEN", "CONFIGURACIÓN", "RÉGLAGES", "CONFIGURAÇÃO", "TETAPAN", "PENGATURAN"}},
    {"MUSIC", {"Music", "Musica", "Musik", "Música", "Musique", "Música", "Muzik", "Musik"}},
    {"SOUND", {"Sound", "Suoni", "Sound", "Sonido", "Son", "Som", "Bunyi", "Suara"}},
    {"PRIVACY", {"Privacy Policy", "Informativa Privacy", "Datenschutzrichtlinien", "Política de privacidad", "Politique de confidentialité", "Política de Privacidade", "Dasar Privasi", "Kebijakan Privasi"}},
    {"TERMS", {"Terms and Conditions", "Termini d'uso", "Nutzungsbedingungen", "Términos de servicio", "Conditions de service", "Termos de Serviço", "Syarat Perkhidmatan", "Syarat Layanan"}},
    {"COPYRIGHT", {"Copyright", "Copyright", "Urheberrecht", "Derechos de autor", "Tous droits réservés", "Copyright", "Hak Cipta", "Hak Cipta"}},
    {"DATA_TRACKING", {"Data Tracking", "Collezione Dati", "Datenverfolgung", "Seguimiento de datos", "Suivi des données", "Rastreamento de Dados", "Penjejakan Data", "Pelacakan Data"}},
    {"SHOP_TITLE", {"SHOP", "NEGOZIO", "SHOP", "TIENDA", "BOUTIQUE", "LOJA", "BELI BELAH", "TOKO"}},
    {"SHOP_COIN", {"COINS", "MONETE", "MÜNZEN", "MONEDAS", "PIÈCES", "MOEDAS", "SYILING", "KOIN"}},
    {"SHOP_GEM", {"GEMS", "GEMME", "EDELSTEINE", "GEMAS", "GEMMES", "JOIAS", "Berlian", "PERMATA"}},
    {"BACK", {"BACK", "INDIETRO", "ZURÜCK", "ATRÁS", "RETOUR", "VOLTAR", "KEMBALI", "KEMBALI"}},
    {"FREE", {"FREE", "GRATIS", "KOSTENLOS", "LIBRE", "GRATUIT", "GRÁTIS", "PERCUMA", "GRATIS"}},
    {"WATCH_AD", {"FREE\nWatch ad", "GRATIS\nGuarda video", "KOSTENLOS\nWerbung ansehen", "LIBRE\nVer anuncio", "GRATUIT\nRegarder l'annonce", "GRÁTIS\nVer anúncio", "PERCUMA\nTonton iklan", "GRATIS\nLihat iklan"}},
    {"SAVE", {"SAVE ME", "SALVAMI", "RETTE MICH", "SÁLVAME", "SAUVEZ-MOI", "SALVE-ME", "SELAMATKAN SAYA", "TOLONG SAYA"}},
    {"GIVE_UP", {"DO YOU WANT TO GIVE UP?", "VUOI ARRENDERTI?", "MÖCHTEST DU AUFGEBEN?", "¿QUIERES RENDIRTE?", "VOULEZ-VOUS ABANDONNER ?", "VOCÊ QUER DESISTIR?", "ADAKAH ANDA INGIN BERPUTUS ASA?", "INGIN MENYERAH?"}},
    {"QUIT_TITLE", {"QUIT", "ESCI", "AUFHÖREN", "ABANDONAR", "QUITTER", "DESISTIR", "BERHENTI", "KELUAR"}},
    {"QUIT_BODY", {"DO YOU REALLY WANT TO QUIT?", "VUOI DAVVERO USCIRE?", "MÖCHTEST DU WIRKLICH AUFHÖREN?", "¿DE VERDAD QUIERES ABANDONAR?", "VOULEZ-VOUS VRAIMENT QUITTER LE JEU ?", "VOCÊ QUER MESMO DESISTIR?", "ADAKAH ANDA INGIN BERHENTI?", "YAKIN INGIN KELUAR?"}},
    {"NO_INTERNET", {"Please connect to the internet and retry", "Connettiti a internet e riprova", "Bitte verbinde dich mit dem Internet und versuche es erneut", "Conéctate a internet y vuelve a intentarlo", "Veuillez vous connecter à internet et réessayer", "Conecte-se à internet e tente novamente", "Sila sambung ke internet dan cuba lagi", "Sambungkan ke internet dan coba lagi"}},
    {"GREAT", {"GREAT", "GRANDE", "TOLL", "GENIAL", "EXCELLENT", "EXCELENTE", "HEBAT", "HEBAT"}},
    {"NOTIFICATION_DAILY_TITLE", {"🎁 FREE GIFT 🎁", " 🎁 PREMIO GRATIS 🎁", "🎁 GESCHENK 🎁", "🎁 REGALO GRATIS 🎁", "🎁 CADEAU GRATUIT 🎁", "🎁 BRINDE GRÁTIS  🎁", "🎁 HADIAH PERCUMA 🎁", "🎁 KADO GRATIS 🎁"}},
    {"NOTIFICATION_DAILY_BODY", {"Claim your free gift now! 🎉", "Riscatta subito il tuo regalo gratis! 🎉", "Hol dir jetzt dein Geschenk! 🎉", "¡Reclama ahora tu regalo gratis! 🎉", "Récupérez votre cadeau gratuit maintenant ! 🎉", "Resgate já seu brinde grátis! 🎉", "Tuntut hadiah percuma anda sekarang! 🎉", "Klaim kado gratismu sekarang! 🎉"}},
    {"NOTIFICATION_RANDOM_TITLE", {"🌟 DID YOU KNOW? 🌟", "🌟 LO SAPEVI? 🌟", "🌟 WUSSTEST DU? 🌟", "🌟 ¿SABÍAS? 🌟", "🌟 LE SAVIEZ-VOUS ? 🌟", "🌟 VOCÊ SABIA? 🌟", "🌟 ADAKAH ANDA TAHU? 🌟", "🌟 TAHUKAH KAMU? 🌟"}},
    {"NOTIFICATION_RANDOM_BODY1", {"There are new vehicles waiting for you! 🏎", "Ci sono nuovi veicoli che ti aspettano! 🏎", "Neue Fahrzeuge warten auf dich! 🏎", "¡Hay nuevos vehículos esperándote! 🏎", "De nouveaux véhicules vous attendent ! 🏎", "Há novos veículos esperando por você! 🏎", "Ada kenderaan baharu menanti anda! 🏎", "Ada kendaraan baru menunggumu! 🏎"}},
    {"NOTIFICATION_RANDOM_BODY2", {"There are new costumes waiting for you! 🎉", "Ci sono nuovi costumi che ti aspettano! 🎉", "Neue Kostüme warten auf dich! 🎉", "¡Hay nuevos disfraces esperándote! 🎉", "De nouveaux costumes vous attendent ! 🎉", "Há novas fantasias esperando por você! 🎉", "Ada kostum baharu menanti anda! 🎉", "Ada kostum baru menunggumu! 🎉"}},
    {"EARNED", {"You've earned", "Hai guadagnato", "Du hast verdient", "Ganaste", "Vous avez gagné", "Você ganhou", "Anda memperoleh", "Kamu mendapatkan"}},
    {"SELECTED", {"SELECTED", "SELEZIONATO", "AUSGEWÄHLT", "SELECCIONADO", "SÉLECTIONNÉ", "SELECIONADO", "DIPILIH", "TERPILIH"}},
    {"BOOSTER", {"ROCKET", "MISSILE", "RAKETE", "COHETE", "ROQUETTE", "FOGUETE", "ROKET", "ROKET"}},
    {"MISSION_TITLE", {"MISSIONS", "SFIDE", "MISSIONEN", "MISIONES", "MISSIONS", "MISSÕES", "MISI", "MISI"}},
    {"MISSION_CLAIM", {"CLAIM REWARD", "OTTIENI LA RICOMPENSA", "BELOHNUNG EINFORDERN", "PEDIR RECOMPENSA", "RÉCLAMER UNE RÉCOMPENSE", "RESGATAR PRÊMIO", "TUNTUT GANJARAN", "KLAIM REWARD"}},
    {"MISSION_RUN", {"Run for[#]", "Corri per[#]", "Renne für[#]", "Corre[#]", "Participez à[#]", "Corra por[#]", "Jalankan untuk[#]", "Lari sejauh[#]"}},
    {"MISSION_COIN", {"Collect[#]", "Raccogli[#]", "Sammeln[#]", "Recoger[#]", "Collectionner[#]", "Coletar[#]", "Kumpul[#]", "Kumpulkan[#]"}},
    {"MISSION_SLIDE", {"Slide for[#]", "Scivola per[#]", "Rutsche für[#]", "Deslízate[#]", "Diapositive pour[#]", "Derrape por[#]", "Gelangsar untuk[#]", "Meluncur sejauh[#]"}},
    {"MISSION_REWARD", {"REWARD", "RICOMPENSA", "BELOHNUNG", "RECOMPENSA", "RÉCOMPENSE", "PRÊMIO", "GANJARAN", "REWARD"}},
    {"SCORE", {"SCORE", "PUNTEGGIO", "PUNKTZAHL", "PUNTUACIÓN", "SCORE", "PONTUAÇÃO", "SKOR", "SKOR"}},
    {"RATE_US_TITLE", {"HEY!", "CIAO!", "HEY!", "¡EY!", "HEY !", "EI!", "HEI!", "HEI!"}},
    {"RATE_US_BODY", {"Do you like Vroomly?\nWould you like to write us a review?", "Ti piace Vroomly?\nVuoi scriverci una recensione?", "Gefällt dir Vroomly?\nMöchtest du uns eine Bewertung schreiben?", "¿Te gusta Vroomly?\n¿Quieres escribirnos una reseña?", "Vous aimez Vroomly ?\nVoulez-vous nous écrire un avis ?", "Você gosta de Vroomly?\nQuer escrever uma avaliação para nós?", "Adakah anda suka Vroomly?\nMahukah anda menulis ulasan untuk kami?", "Kamu suka Vroomly?\nMaukah kamu menulis ulasan untuk kami?"}},
    {"DAILY_TITLE", {"DAILY REWARDS", "PREMI GIORNALIERI", "TÄGLICHE BELOHNUNGEN", "RECOMPENSAS DIARIAS", "RÉCOMPENSES DU JOUR", "PRÊMIOS DIÁRIOS", "GANJARAN HARIAN", "IMBALAN HARIAN"}},
    {"DAILY_CLAIM", {"CLAIM REWARD!", "OTTIENI PREMIO", "HOLE DIR DEINE BELOHNUNG!", "¡RECLAMAR RECOMPENSA!", "RÉCLAMEZ VOTRE RÉCOMPENSE !", "PEGUE O PRÊMIO!", "TUNTUT GANJARAN!", "KLAIM IMBALAN!"}},
    {"DAILY_BODY", {"COME BACK TOMORROW TO COLLECT YOUR NEXT REWARD!", "TORNA DOMANI PER RITIRARE IL PROSSIMO PREMIO!", "KOMM MORGEN WIEDER, UM DEINE NÄCHSTE BELOHNUNG ZU HOLEN!", "¡VUELVE MAÑANA PARA RECOGER TU PRÓXIMA RECOMPENSA!", "REVENEZ DEMAIN POUR RÉCUPÉRER VOTRE PROCHAINE RÉCOMPENSE !", "VOLTE AMANHÃ PARA PEGAR SEU PRÓXIMO PRÊMIO!", "KEMBALI ESOK UNTUK MENGUTIP GANJARAN SETERUSNYA!", "KEMBALI BESOK UNTUK MENGAMBIL IMBALAN BERIKUTNYA!"}},
    {"DAILY_DAY", {"Day[#]", "Giorno[#]", "Tag[#]", "Día[#]", "Jour[#]", "Dia[#]", "Hari[#]", "Hari[#]"}},
    {"LEADERBOARD", {"LEADERBOARD", "CLASSIFICA", "RANGLISTE", "TABLA DE RESULTADOS", "CLASSEMENT", "CLASSIFICAÇÃO", "PAPAN PENDAHULU", "PERINGKAT"}},
    {"POSITION", {"POSITION", "POSIZIONE", "POSITION", "LUGAR", "POSITION", "POSIÇÃO", "KEDUDUKAN", "POSISI"}},
    {"YOU", {"You!", "Tu!", "Du!", "¡Tú!", "Toi !", "Você!", "Anda!", "Kamu"}},
    {"BEST_SCORE", {"BEST SCORE", "MIGLIOR PUNTEGGIO", "BESTES ERGEBNIS", "MEJOR PUNTUACIÓN", "MEILLEUR SCORE", "MELHOR PLACAR", "MARKAH TERBAIK", "SKOR TERBAIK"}},
    {"NO_AD_BODY", {"No video available, try again later!", "Nessun video disponibile, riprova più tardi!", "Kein Video verfügbar, versuche es später noch einmal!", "No hay vídeos disponibles, ¡inténtalo más tarde!", "Aucune vidéo disponible, réessayez plus tard !", "Nenhum vídeo disponível, tente novamente mais tarde!", "Tiada video tersedia, cuba lagi nanti!", "Tidak ada video, coba lagi nanti!"}},
    {"CALM_ROAD", {"Calm road", "Strada tranquilla", "Ruhige Straße", "Carretera tranquila", "Route calme", "Estrada calma", "Jalan tenang", "Jalan tenang"}},
    {"LEARNER_SPEED", {"Learner speed", "Velocità per principianti", "Lerntempo", "Velocidad de aprendiz", "Vitesse débutant", "Velocidade de aprendiz", "Kelajuan pelajar", "Kecepatan pemula"}},
    {"RESET_TITLE", {"RESET EVERYTHING?", "RIPRISTINARE TUTTO?", "ALLES ZURÜCKSETZEN?", "¿RESTABLECER TODO?", "TOUT RÉINITIALISER ?", "REDEFINIR TUDO?", "SET SEMULA SEMUA?", "ATUR ULANG SEMUA?"}},
    {"RESET_BODY", {"All progress, coins and settings are cleared and the game closes. A copy of the save is kept.", "Progressi, monete e impostazioni vengono cancellati e il gioco si chiude. Una copia del salvataggio viene conservata.", "Fortschritt, Münzen und Einstellungen werden gelöscht und das Spiel wird beendet. Eine Kopie des Spielstands bleibt erhalten.", "Se borran todo el progreso, las monedas y los ajustes y el juego se cierra. Se guarda una copia de la partida.", "Toute la progression, les pièces et les réglages sont effacés et le jeu se ferme. Une copie de la sauvegarde est conservée.", "Todo o progresso, moedas e definições são apagados e o jogo fecha. Uma cópia do salvamento é mantida.", "Semua kemajuan, syiling dan tetapan dipadam dan permainan ditutup. Salinan simpanan disimpan.", "Semua kemajuan, koin, dan pengaturan dihapus dan game ditutup. Salinan simpanan tetap disimpan."}},
    // The hub's weekly road.
    {"WEEKLY_ROAD", {"WEEKLY ROAD", "STRADA DELLA SETTIMANA", "WOCHENSTRECKE", "CARRETERA SEMANAL", "ROUTE DE LA SEMAINE", "ESTRADA DA SEMANA", "JALAN MINGGUAN", "JALAN MINGGUAN"}},
    {"WEEKLY_BEST", {"Best this week:[#]", "Record della settimana:[#]", "Bester der Woche:[#]", "Mejor de la semana:[#]", "Record de la semaine :[#]", "Recorde da semana:[#]", "Terbaik minggu ini:[#]", "Terbaik minggu ini:[#]"}},
};
// clang-format on

} // namespace localization_testing
