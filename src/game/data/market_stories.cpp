/*
 * Keeps the longer tales of the market's products and finds the one that belongs to a product.
 * They stand apart from the product table and are tied to it by nothing but the product's id, so
 * an id changed there must be changed here too. StoryOf is the one way in, since the table itself
 * is private to these lines. A product without a tale is a normal case and gives an empty text, as
 * for the ice chest key with id 18 and the cannons with ids 20 to 29.
 */
#include "game/data/first_with.h"
#include "game/data/market_db.h"

namespace saltmere::MarketDB {
namespace {

// Made of a plain number and a pointer to a literal, so the whole table can be constexpr and needs
// no set-up at run time. Rows may stand in any order, but each product should have only one, as
// the search stops at the first match. To give a product its tale, adding a row with its id is
// enough.
struct Story {
  // The id from the market's product table, not the item that the product grants: the design sold
  // as product 52 is design 3, and its tale is filed under 52. A row whose id matches no product
  // does no harm, as it is just never asked for.
  int product;
  // Some tales lean on facts kept elsewhere and must follow them. That of product 60 tells of
  // three missions at once, repairs three times as fast and four more hours a day, which the
  // product's info also states. That of product 12 mentions the Buz Kıran cannon by name, so
  // renaming the cannon would leave it behind.
  const char* text;
};

// They name no price and no damage, which an administrator may change. Two tell of designs not on sale.
constexpr Story Stories[] = {
    {1,
     "İçi boş dökülmüş, hafif ve ucuz gülle. Tek başına pek can yakmaz ama bütün borda birden ateşlenince haydut teknelerini dağıtmaya yeter."},
    {2,
     "Liman dökümhanelerinin som demirden döktüğü ağır gülle. Kalın meşe kaplamayı tahta perde gibi deler; tecrübeli kaptanlar onsuz denize açılmaz."},
    {3,
     "Balıkçı köylerinde dövülen sade demir zıpkın. Kıyı sularının canavarlarına birebirdir; her avcı işe onunla başlar."},
    {4,
     "Su verilmiş çelikten, çift kancalı zıpkın. En kalın pulların arasından yolunu bulur ve saplandığı yerden bir daha çıkmaz."},
    {5,
     "Ucu kor ateşte dövülmüş usta işi zıpkın. Yaşlı avcılar, derinlerin devlerinin yalnızca bundan korktuğunu söyler."},
    {6,
     "Bordaya perçinlenen çelik levhalar. Açıkken düşman atışlarının hasarını azaltır; darbe aldıkça eksilir, o yüzden ambarda yedeği bulunsun."},
    {7,
     "İnce elenmiş, kupkuru saklanmış birinci sınıf barut. Açıkken gemilere attığın her salvoyu güçlendirir. Fıçıların yanında pipo yakmak yasaktır!"},
    {8,
     "İçine bir fırtınanın hapsedildiği söylenen mavi taş. Avucunda sıktığın an yelkenler dolar ve gemin kısa bir süre ok gibi fırlar: kaçarken de kovalarken de işe yarar."},
    {9,
     "Kırmızı yeşil boyanmış, kurdelesi bile unutulmamış bayram güllesi. Düşmanına unutamayacağı bir hediye yollar, sana da elit puan kazandırır."},
    {10,
     "Ömrünü çanaklıkta geçirmiş bir gözcünün not defteri. Sayfalarını karıştıran kaptan bir süre menzilleri ve karşısındakinin ne kadar canı kaldığını bir bakışta görür."},
    {11,
     "Kuzeyin hiç erimeyen karı, demir bir çekirdeğin çevresinde taş gibi sıkıştırıldı. Çarptığı güverteyi tipiye boğar ve bol elit puan kazandırır."},
    {12,
     "Bin yıllık buzulların kalbinden yontulmuş gülle. Çarptığı yerde keskin kıymıklara ayrılır; asıl gücünü Buz Kıran topundan atıldığında gösterir."},
    {13,
     "Topçubaşının gözü gibi sakındığı pirinç nişan dürbünü. Açıkken topların daha uzağa erişir ama gülleler hedefe biraz yorgun varır."},
    {14,
     "Deniz cadılarından kalma bir tılsım. Gideceğin haritayı seç ve büyünün tamamlanmasını bekle: sis dağıldığında bambaşka sularda olursun."},
    {15,
     "Batık bir kalyonun kaptan köşkünden çıkarılmış pirinç anahtar. Denizde yüzen hazine sandıklarından birini açar, sonra kilidin içinde kırılır."},
    {16,
     "Şamanların dolunayda kaynattığı kızıl iksir. Şans Kazanı'na attığın her şişe, günlük çekilişte adına yazılmış bir bilettir."},
    {17,
     "Denizde kaybolanların anısına suya bırakılan mum. Işığının yakınında savaşan kaptan daha çok elit puan kazanır; mumlar çoğaldıkça bereketi de artar."},
    {30,
     "Liman sarrafı inciye hiç hayır demez. İncilerini tezgâha bırak, ağzına kadar altın dolu bir keseyle gemine dön."},
    {40,
     "Yağmalanan gemilerin bezlerinden yamanmış hafif yelken. Gösterişli değildir ama en ufak esintiyi bile kaçırmaz."},
    {41,
     "Tezgâhtan yeni inmiş, sık dokunmuş bembeyaz yelken. Ne yırtığı vardır ne yaması; farkını daha ilk seferde anlarsın."},
    {42,
     "Korsanlar Kralının bayrak gemisinde dalgalanmış efsanevi yelken. Üzerine işlenen kartalla ejderin rüzgâra söz geçirdiği anlatılır."},
    {50,
     "Uzak Doğu ustalarının yedi yılda bitirdiği, pruvası altın ejderli kayık. Hafif gövdesi dalgaların üstünden kayar, geniş güvertesi daha çok top ve yelken taşır."},
    {51,
     "Hiçbir limana yanaşamadan sonsuza dek dolaşmaya mahkûm lanetli gemi. Yırtık yelkenleri fırtınayla dolar, ağır gövdesine gülle zor işler."},
    {52,
     "Tayfası yüz yıl önce boğuldu ama nöbeti hiç bırakmadı. Zümrüt ışıltılı gövdesi rüzgârsız havada bile süzülür, zıpkıncıları yorulmak nedir bilmez."},
    {53,
     "Gece denizinde yeşil bir parıltı gören kaptan dümeni hemen kırar. Bu geminin dev güvertesi toplarla doludur ve peşine düştüğü avı bırakmaz."},
    {54,
     "Şafağın ilk ışığında denize indirilmiş masal gemisi. Altın süslemeleri düşmanın gözünü kamaştırırken topçuları işini çoktan bitirmiş olur."},
    {55,
     "Kızıl yelkenleri gün batımına karışır; fark edildiğinde artık çok geçtir. Kalabalık top güvertesiyle avını tek geçişte dize getirir."},
    {56,
     "Yüzen bir kaleyi andıran kapkara kalyon. Acelesi yoktur: hükmünü toplarıyla verir ve o hükme kimse itiraz edemez."},
    {57,
     "Bir buzulun içinde sapasağlam bulunmuş kalyon. Buzdan zırhı salvoları söndürür, ardında bıraktığı iz günlerce çözülmez."},
    {58,
     "Gece yarısı sisin içinden çıkar, top sesleri dinmeden yine sise karışır. Denizlerin en çevik savaş gemilerinden biridir; dümeninde kimi gördüğünü anlatabilen olmamıştır."},
    {59,
     "Yelkenleri kar tanelerinden dokunmuş kış kalyonu. Direklerindeki camgöbeği ışıklar tipide yol gösterir; sevimli adına aldananlar dibi boylar."},
    {60,
     "Korsanlar Loncasının seçkin üyeleri arasına katıl. Battığında daha çok canla doğar, gemini yol alırken ve üç kat hızlı onarır, aynı anda üç görev yürütürsün. Yardımcı Kaptan her gün dört saat fazla çalışır, altın ve inciyle yaptığın alışverişler ucuzlar, oyundan da daha çabuk çıkarsın."},
    {70,
     "Martıdan önce karayı, fırtınadan önce bulutu gören keskin gözlü denizci. Bir kez tayfana katılır; gemide görevli olduğu sürece çok daha uzağı görürsün."},
};

}  // namespace

// Only the id is read, so a product with a changed name or price keeps its tale, and a custom
// product with an id of its own has none. The text is a literal that outlives the product passed
// in, so the caller may keep the pointer but must not free it.
const char* StoryOf(const Product& product) {
  const Story* story = FirstWith(Stories, &Story::product, product.id);
  // An empty text rather than null, so a caller can build a string from the result without testing
  // it first.
  return story ? story->text : "";
}

}  // namespace saltmere::MarketDB
